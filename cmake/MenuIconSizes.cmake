# MenuIconSizes.cmake: the sizes, in pixels, at which the art tool draws the menu icons and the package
# installs them into the hicolor theme.
set(MASTLINE_MENU_ICON_SIZES 16 22 24 32 48 64 128 256)
