// QtWaylandPluginTest.cpp: Qt's wayland platform plugin is found where Qt looks for it, and only there.
#include "platform/wayland/QtWaylandPlugin.h"

#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <QLibraryInfo>
#include <filesystem>
#include <gtest/gtest.h>

namespace mastline {
namespace {

TEST(QtWaylandPlugin, IsFoundByTheFileNamesQt6WaylandInstalls)
{
    const testing::TempDir xcbOnly;
    xcbOnly.Write("libqxcb.so", "");
    xcbOnly.Write("libqwayland-generic.so.debug", "");
    std::filesystem::create_directory(xcbOnly.File("libqwayland-egl.so")); // a folder is no plugin
    const testing::TempDir generic;
    generic.Write("libqwayland-generic.so", "");
    const testing::TempDir egl;
    egl.Write("libqwayland-egl.so", "");

    EXPECT_FALSE(HoldsWaylandPlugin({}));
    EXPECT_FALSE(HoldsWaylandPlugin({xcbOnly.Path(), "/nonexistent"}));
    EXPECT_TRUE(HoldsWaylandPlugin({xcbOnly.Path(), generic.Path()}));
    EXPECT_TRUE(HoldsWaylandPlugin({egl.Path()}));
}

TEST(QtWaylandPlugin, IsLookedForInTheFoldersQtSearches)
{
    const std::string qtOwn = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms";
    {
        const testing::ScopedVariable platformPath("QT_QPA_PLATFORM_PLUGIN_PATH", std::nullopt);
        const testing::ScopedVariable pluginPath("QT_PLUGIN_PATH", std::nullopt);
        EXPECT_EQ(QtPlatformPluginFolders(), std::vector<std::string> {qtOwn});
    }
    const testing::ScopedVariable platformPath("QT_QPA_PLATFORM_PLUGIN_PATH", "/opt/qt/platforms");
    const testing::ScopedVariable pluginPath("QT_PLUGIN_PATH", "/a::/b");
    EXPECT_EQ(QtPlatformPluginFolders(),
              (std::vector<std::string> {"/opt/qt/platforms", "/a/platforms", "/b/platforms", qtOwn}));

    // A plugin in a folder of QT_PLUGIN_PATH counts.
    const testing::TempDir extra;
    std::filesystem::create_directory(extra.File("platforms"));
    extra.Write("platforms/libqwayland-generic.so", "");
    const testing::ScopedVariable extraPath("QT_PLUGIN_PATH", extra.Path());
    EXPECT_TRUE(HoldsWaylandPlugin(QtPlatformPluginFolders()));
}

} // namespace
} // namespace mastline
