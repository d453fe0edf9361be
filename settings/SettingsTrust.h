// SettingsTrust.h: whether the bar may take its buttons from a settings file, by who controls the file.
#pragma once

#include "platform/files/Files.h"

#include <functional>
#include <optional>
#include <string>

namespace mastline {

// The buttons of the file are programs that the bar starts, so the file must be the user's own, as ssh
// wants its files: the file and every folder of its facts (the chain up to the user's home folder or the
// root folder) owned by the user or by root, none writable by others, except a folder whose sticky bit
// keeps them from renaming what is not theirs (as /tmp). Group write is allowed (a user's own group).
// Returns nothing for such a file; else a sentence that names the file, its owner and mode, why it is
// not used and the chown and chmod commands that fix it. userName gives a user's name for the sentence.
std::optional<std::string> Distrusted(const std::string& path, const FileFacts& facts, unsigned user,
                                      const std::function<std::string(unsigned)>& userName);

} // namespace mastline
