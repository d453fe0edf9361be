// WaylandFirstFrame.cpp: a preload library that stamps a Wayland client's first frame: CLOCK_MONOTONIC at
// the first wl_surface.commit that follows the attach of a buffer, written to the file named by
// BENCH_FIRST_FRAME_OUT. The same probe for every subject of the Wayland mode, so that what it adds (one
// more call per request) is the same for all.
// Usage: LD_PRELOAD=.../libbench_wayland_first_frame.so BENCH_FIRST_FRAME_OUT=FILE PROGRAM...
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <wayland-client-core.h>

namespace {

constexpr uint32_t kAttach = 1; // wl_surface's requests, by opcode
constexpr uint32_t kCommit = 6;
constexpr int kMaxArguments = 20; // libwayland's WL_CLOSURE_MAX_ARGS

std::atomic<wl_proxy*> g_attached {nullptr};
std::atomic<bool> g_stamped {false};

// A proxy begins with its wl_object, whose first member is the object's interface (stable since 1.0).
const wl_interface* InterfaceOf(wl_proxy* proxy)
{
    return *reinterpret_cast<const wl_interface* const*>(proxy);
}

void Stamp()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* out = std::getenv("BENCH_FIRST_FRAME_OUT");
    if (!out || !*out)
        return;
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%lld\n",
                                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    const int file = ::open(out, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return;
    [[maybe_unused]] const ssize_t written = ::write(file, text, static_cast<size_t>(length));
    ::close(file);
}

} // namespace

// Takes the place of libwayland-client's, which the generated protocol code calls for every request; the
// arguments are read by the request's signature, as libwayland reads them, and passed on as an array.
extern "C" __attribute__((visibility("default"))) wl_proxy*
wl_proxy_marshal_flags(wl_proxy* proxy, uint32_t opcode, const wl_interface* interface, uint32_t version,
                       uint32_t flags, ...)
{
    const wl_interface* own = InterfaceOf(proxy);
    wl_argument arguments[kMaxArguments] {};
    int count = 0;
    va_list list;
    va_start(list, flags);
    for (const char* kind = own->methods[opcode].signature; *kind && count < kMaxArguments; ++kind) {
        switch (*kind) {
        case 'i':
            arguments[count++].i = va_arg(list, int32_t);
            break;
        case 'u':
            arguments[count++].u = va_arg(list, uint32_t);
            break;
        case 'f':
            arguments[count++].f = va_arg(list, wl_fixed_t);
            break;
        case 's':
            arguments[count++].s = va_arg(list, const char*);
            break;
        case 'o':
        case 'n':
            arguments[count++].o = va_arg(list, wl_object*);
            break;
        case 'a':
            arguments[count++].a = va_arg(list, wl_array*);
            break;
        case 'h':
            arguments[count++].h = va_arg(list, int32_t);
            break;
        default:
            break; // '?' and the version digits take no argument
        }
    }
    va_end(list);
    if (!g_stamped.load(std::memory_order_relaxed) && std::strcmp(own->name, "wl_surface") == 0) {
        if (opcode == kAttach && arguments[0].o)
            g_attached.store(proxy);
        else if (opcode == kCommit && g_attached.load() == proxy && !g_stamped.exchange(true))
            Stamp();
    }
    return wl_proxy_marshal_array_flags(proxy, opcode, interface, version, flags, arguments);
}
