// QtWaylandPlugin.cpp: looks for Qt's wayland platform plugin where Qt would look for it.
#include "platform/wayland/QtWaylandPlugin.h"

#include <QLibraryInfo>
#include <QString>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace mastline {

std::vector<std::string> QtPlatformPluginFolders()
{
    std::vector<std::string> folders;
    if (const char* platformPath = std::getenv("QT_QPA_PLATFORM_PLUGIN_PATH"); platformPath && *platformPath)
        folders.emplace_back(platformPath);
    if (const char* pluginPath = std::getenv("QT_PLUGIN_PATH")) {
        std::istringstream entries(pluginPath);
        std::string entry;
        while (std::getline(entries, entry, ':'))
            if (!entry.empty())
                folders.push_back(entry + "/platforms");
    }
    folders.push_back(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms");
    return folders;
}

bool HoldsWaylandPlugin(const std::vector<std::string>& folders)
{
    static constexpr std::array<const char*, 2> kPlugins {"libqwayland-generic.so", "libqwayland-egl.so"};
    for (const std::string& folder : folders) {
        for (const char* plugin : kPlugins) {
            std::error_code error;
            if (std::filesystem::is_regular_file(std::filesystem::path(folder) / plugin, error))
                return true;
        }
    }
    return false;
}

bool QtWaylandPluginInstalled()
{
    return HoldsWaylandPlugin(QtPlatformPluginFolders());
}

} // namespace mastline
