// BarFixture.cpp: a bar window over fake services and a settings file in a temporary start directory.
#include "tests/bar/BarFixture.h"

#include "forms/Screen.h"
#include "platform/pictures/IconLoads.h"
#include "settings/SettingsFile.h"

#include <QImage>
#include <chrono>

namespace mastline::testing {

RecordingPictures::~RecordingPictures()
{
    ReleaseSlowLoads();
    WaitForIconWorkers();
}

PictureLoad RecordingPictures::LoadIcon(const std::string& path, IconSize size)
{
    {
        std::unique_lock lock(m_lock);
        m_sizes.push_back(size);
    }
    return LoadPictureFile(path);
}

void RecordingPictures::ReleaseSlowLoads()
{
    const std::lock_guard lock(m_lock);
    m_slowReleased = true;
    m_released.notify_all();
}

std::vector<std::string> RecordingPictures::LoadedPaths() const
{
    const std::lock_guard lock(m_lock);
    return m_loaded;
}

std::vector<IconSize> RecordingPictures::IconSizes() const
{
    const std::lock_guard lock(m_lock);
    return m_sizes;
}

PictureLoad RecordingPictures::LoadPictureFile(const std::string& path)
{
    {
        std::unique_lock lock(m_lock);
        m_loaded.push_back(path);
        if (path.find("slow") != std::string::npos)
            m_released.wait_for(lock, std::chrono::seconds(10), [this] { return m_slowReleased; });
    }
    if (path.empty())
        return std::make_shared<const Picture>(QImage(), PictureOrigin {});
    if (path.find("missing") != std::string::npos)
        return PictureLoadFailure {"icon file " + path + " not found"};
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return std::make_shared<const Picture>(image, PictureOrigin {"", 0, path});
}

std::string SettingsText(const SettingsContent& content)
{
    std::string text;
    auto line = [&](const std::string& value) { text += value + "\r\n"; };
    line("*VERSION 2*");
    line("*TEXTURE*");
    line(content.Texture);
    line("*NUMENTRIES*");
    line(std::to_string(content.Entries.size()));
    line("*STARTUPSTATE*");
    line(std::to_string(content.StartupState));
    line("*YOURIQ*");
    line(std::to_string(content.HiddenMode));
    line("*Begin*");
    for (const ButtonEntry& entry : content.Entries) {
        line(std::to_string(entry.Index));
        line(entry.Name);
        line(entry.IconPath);
        line(entry.ProgramPath);
    }
    return text;
}

std::vector<ButtonEntry> Entries(int count)
{
    std::vector<ButtonEntry> entries;
    for (int k = 0; k < count; ++k) {
        const std::string n = std::to_string(k);
        entries.push_back(
            {static_cast<std::int16_t>(k + 1), "Button " + n, "/icons/" + n + ".png", "/bin/program-" + n});
    }
    return entries;
}

BarFixture::BarFixture()
{
    Time.Time = {2024, 5, 15, 4, 10, 10, 0}; // Wednesday 15 May, 10:10
}

BarFixture::~BarFixture() = default;

Form1& BarFixture::LoadBar(const SettingsContent& content)
{
    Dir.Write(kSettingsFileName, SettingsText(content));
    auto loader = [this](const BarLayouts& layouts) {
        const SettingsContext context {Reporter,
                                       [this] { return Desk.ScreenHeight * forms::Screen::TwipsPerPixelY(); },
                                       [this] { return Dir.Path(); }, FileService};
        return LoadSettings(Model, 0, context, layouts);
    };
    m_bar.reset();
    m_bar = std::make_unique<Form1>(Form1Services {Model, Art, Desk, Launcher, Pics, Time, Reporter, Memory,
                                                   Time.Timers, loader, [this] { ++DialogOpenings; }});
    m_bar->Load(OnSettingsFailure::LeaveUnlaidOut);
    return *m_bar;
}

} // namespace mastline::testing
