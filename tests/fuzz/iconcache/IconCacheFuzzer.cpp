// IconCacheFuzzer.cpp: libFuzzer harness over the reading of an icon cache and lookups in it. Besides
// crashes, reads outside the bytes and hangs, it traps on a broken promise: a folder number past the
// folder list, or an image with no kind of file.
#include "readers/icontheme/IconCache.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto cache = mastline::IconCache::Read(bytes);
    if (!cache)
        return 0;
    // The seed's names, one of each kind, and a name no cache holds.
    for (const char* name : {"both", "drawn", "old", "folder", "utilities-terminal", "absent"}) {
        const auto images = cache->Images(name);
        if (!images)
            continue;
        for (const mastline::IconImage& image : *images) {
            if (image.Folder >= cache->Folders().size() || image.Kinds == 0)
                __builtin_trap();
        }
    }
    return 0;
}
