// QtWaylandPlugin.h: whether Qt's wayland platform plugin is installed, asked before the QApplication exists.
#pragma once

#include <string>
#include <vector>

namespace mastline {

// The folders Qt searches for its platform plugins, in its order: QT_QPA_PLATFORM_PLUGIN_PATH, the
// "platforms" folder under each entry of QT_PLUGIN_PATH, and the one under Qt's own plugin folder.
std::vector<std::string> QtPlatformPluginFolders();

// True when one of the folders holds a wayland platform plugin (libqwayland-generic.so or
// libqwayland-egl.so, as qt6-wayland installs them). Only the file names are looked at: nothing is loaded.
bool HoldsWaylandPlugin(const std::vector<std::string>& folders);

// HoldsWaylandPlugin(QtPlatformPluginFolders()).
bool QtWaylandPluginInstalled();

} // namespace mastline
