// IconsFuzzer.cpp: libFuzzer harness over the picture decoder that every icon path a user names goes through.
// Besides crashes and leaks it traps on a broken promise: an icon not at 48 x 48, a picture over the
// bound, a picture larger than the memory it was said to take, an icon for a button not at the button's
// device pixels, or a memory estimate below nothing.
#include "platform/pictures/PictureDecoder.h"
#include "readers/pictures/IconDirectory.h"
#include "readers/pictures/PictureCost.h"
#include "readers/pictures/PictureLimits.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

namespace {

// Qt's readers warn about every broken file; thousands of such lines a second would bury a finding.
void DropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Some readers (SVG with text) need fonts, and fonts need a GUI application; it must not see the
    // fuzzer's own options.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int applicationArgc = 1;
    static char* applicationArgv[] = {*argc > 0 ? (*argv)[0] : nullptr, nullptr};
    static QGuiApplication application(applicationArgc, applicationArgv);
    qInstallMessageHandler(DropMessage);
    mastline::SetPictureAllocationLimit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > static_cast<std::size_t>(mastline::kMaxPictureFileBytes))
        return 0; // the file reader refuses these unread
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const mastline::PictureLoad load = mastline::DecodePicture(bytes, "fuzz-input");
    if (const auto* picture = std::get_if<mastline::PicturePtr>(&load)) {
        const QImage& image = (*picture)->Image();
        if (mastline::IsIconFile(bytes) && image.size() != QSize(48, 48))
            __builtin_trap();
        if (image.width() > mastline::kMaxPictureSide || image.height() > mastline::kMaxPictureSide)
            __builtin_trap();
        // What the budget was told decoding takes holds at least the picture it made.
        if (image.sizeInBytes() > mastline::DecodingBytes(bytes, 0))
            __builtin_trap();
    }
    // The budget is reserved from this before anything is decoded, so it reads headers of any kind.
    if (mastline::DecodingBytes(bytes, 96) < 0)
        __builtin_trap();
    const mastline::IconSize doubled {48, 2.0};
    const mastline::PictureLoad icon = mastline::DecodeIconPicture(bytes, "fuzz-input", doubled);
    if (const auto* picture = std::get_if<mastline::PicturePtr>(&icon)) {
        if ((*picture)->Image().size() != QSize(96, 96) || !(*picture)->Image().text().isEmpty())
            __builtin_trap();
    }
    return 0;
}
