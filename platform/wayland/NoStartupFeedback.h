// NoStartupFeedback.h: startup feedback where the desktop cannot be told: programs start without any.
#pragma once

#include "platform/StartupFeedback.h"

namespace mastline {

// For a Wayland compositor that offers no activation tokens (see ActivationFeedback).
class NoStartupFeedback : public StartupFeedback {
public:
    std::string Begin(const StartupAnnouncement&) override { return ""; }
    void End(const std::string&, StartupEnd) override {}
};

} // namespace mastline
