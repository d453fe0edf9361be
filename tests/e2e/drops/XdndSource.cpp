// XdndSource.cpp: a drag source that drops a text/uri-list on an X11 window by the XDND protocol, version 5.
// Usage: xdnd-source WINDOW X Y URI-LIST-FILE TIMEOUT-SECONDS
//   WINDOW  the target's top-level window (decimal or 0x hexadecimal); X, Y a point in it, in its pixels;
//   URI-LIST-FILE  the bytes offered as text/uri-list, sent as they are;
//   TIMEOUT-SECONDS  how long to wait for the target's XdndStatus, and then for its XdndFinished.
// It offers the one type, moves to the point, drops when the target accepts, hands over the data when asked
// and waits for XdndFinished. Exit status 0 when XdndFinished arrived in time, 1 when it did not or the
// target refused the drag, 2 for a wrong use. Each step is a line on stdout, each failure a sentence on
// stderr.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <xcb/xcb.h>

namespace {

constexpr uint32_t kProtocolVersion = 5;
// One property change: no incremental transfer needed.
constexpr std::size_t kMaxDataBytes = std::size_t {64} * 1024;

using Clock = std::chrono::steady_clock;

struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

struct ConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

struct Atoms {
    xcb_atom_t Aware, Proxy, Selection, TypeList, Enter, Position, Status, Leave, Drop, Finished, ActionCopy,
        UriList, Targets, Stamp;
};

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
}

Atoms InternAtoms(xcb_connection_t* c)
{
    return {Atom(c, "XdndAware"),    Atom(c, "XdndProxy"),        Atom(c, "XdndSelection"),
            Atom(c, "XdndTypeList"), Atom(c, "XdndEnter"),        Atom(c, "XdndPosition"),
            Atom(c, "XdndStatus"),   Atom(c, "XdndLeave"),        Atom(c, "XdndDrop"),
            Atom(c, "XdndFinished"), Atom(c, "XdndActionCopy"),   Atom(c, "text/uri-list"),
            Atom(c, "TARGETS"),      Atom(c, "XDND_SOURCE_STAMP")};
}

std::string AtomName(xcb_connection_t* connection, xcb_atom_t atom)
{
    if (atom == XCB_ATOM_NONE)
        return "None";
    const Reply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr));
    if (!reply)
        return "atom " + std::to_string(atom);
    return std::string(xcb_get_atom_name_name(reply.get()),
                       static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
}

// The first 32-bit value of a window's property, if it has one of that type.
std::optional<uint32_t> Property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                   xcb_atom_t type)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

struct Target {
    xcb_window_t Window {XCB_NONE}; // the XdndAware window, which the messages name
    xcb_window_t SendTo {XCB_NONE}; // where they go: the window itself, or its proxy
    uint32_t Version {0};
    int16_t RootX {0};
    int16_t RootY {0};
};

// The deepest XdndAware window under the point, from the given window down, as a source finds it.
std::optional<Target> FindTarget(xcb_connection_t* connection, const Atoms& atoms, xcb_window_t root,
                                 xcb_window_t window, int16_t x, int16_t y)
{
    const Reply<xcb_translate_coordinates_reply_t> onRoot(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, x, y), nullptr));
    if (!onRoot)
        return std::nullopt;
    Target target;
    target.RootX = onRoot->dst_x;
    target.RootY = onRoot->dst_y;
    for (xcb_window_t current = window; current != XCB_NONE;) {
        if (const auto version = Property32(connection, current, atoms.Aware, XCB_ATOM_ATOM)) {
            target.Window = current;
            target.Version = *version;
        }
        const Reply<xcb_translate_coordinates_reply_t> below(xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, root, current, target.RootX, target.RootY),
            nullptr));
        current = below ? below->child : xcb_window_t {XCB_NONE};
    }
    if (target.Window == XCB_NONE)
        return std::nullopt;
    target.SendTo =
        Property32(connection, target.Window, atoms.Proxy, XCB_ATOM_WINDOW).value_or(target.Window);
    return target;
}

// A server time for the selection and the messages: the time of a change to our own window's property.
xcb_timestamp_t ServerTime(xcb_connection_t* connection, const Atoms& atoms, xcb_window_t source)
{
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, source, atoms.Stamp, XCB_ATOM_CARDINAL, 32, 0,
                        nullptr);
    xcb_flush(connection);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const Reply<xcb_generic_event_t> owned(event);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
            return reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
    }
    return XCB_CURRENT_TIME;
}

void SendMessage(xcb_connection_t* connection, const Target& target, xcb_atom_t type,
                 const uint32_t (&data)[5])
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = target.Window;
    message.type = type;
    std::memcpy(message.data.data32, data, sizeof data);
    xcb_send_event(connection, 0, target.SendTo, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// Gives the requestor the data, or the list of types, or says no, as the selection owner must.
void AnswerRequest(xcb_connection_t* connection, const Atoms& atoms, const std::string& data,
                   const xcb_selection_request_event_t& request)
{
    const xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
    xcb_selection_notify_event_t notify {};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = XCB_ATOM_NONE;
    if (request.selection == atoms.Selection && request.target == atoms.UriList) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, atoms.UriList, 8,
                            static_cast<uint32_t>(data.size()), data.data());
        notify.property = property;
        std::printf("xdnd-source: sent %zu bytes as text/uri-list\n", data.size());
    } else if (request.selection == atoms.Selection && request.target == atoms.Targets) {
        const xcb_atom_t targets[] = {atoms.Targets, atoms.UriList};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                            2, targets);
        notify.property = property;
    } else {
        std::printf("xdnd-source: refused a request for %s\n", AtomName(connection, request.target).c_str());
    }
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(connection);
}

// Waits for the next event until the deadline; nullptr when the deadline passed or the connection broke.
Reply<xcb_generic_event_t> NextEvent(xcb_connection_t* connection, Clock::time_point deadline)
{
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            return Reply<xcb_generic_event_t>(event);
        if (xcb_connection_has_error(connection))
            return nullptr;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return nullptr;
        pollfd descriptor {xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&descriptor, 1, static_cast<int>(left.count()));
    }
}

// Waits for a client message of the type from the target, answering data requests meanwhile.
std::optional<xcb_client_message_event_t> AwaitMessage(xcb_connection_t* connection, const Atoms& atoms,
                                                       const std::string& data, const Target& target,
                                                       xcb_atom_t type, Clock::time_point deadline)
{
    while (const Reply<xcb_generic_event_t> event = NextEvent(connection, deadline)) {
        const uint8_t kind = event->response_type & 0x7f;
        if (kind == XCB_SELECTION_REQUEST)
            AnswerRequest(connection, atoms, data,
                          *reinterpret_cast<xcb_selection_request_event_t*>(event.get()));
        if (kind != XCB_CLIENT_MESSAGE)
            continue;
        const auto& message = *reinterpret_cast<xcb_client_message_event_t*>(event.get());
        if (message.type == type && message.data.data32[0] == target.Window)
            return message;
    }
    return std::nullopt;
}

std::optional<std::string> ReadFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int Fail(const std::string& sentence)
{
    std::fprintf(stderr, "xdnd-source: %s\n", sentence.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: xdnd-source WINDOW X Y URI-LIST-FILE TIMEOUT-SECONDS\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const auto x = static_cast<int16_t>(std::atoi(argv[2]));
    const auto y = static_cast<int16_t>(std::atoi(argv[3]));
    const std::optional<std::string> data = ReadFile(argv[4]);
    const auto timeout =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::atof(argv[5])));
    if (!data || data->size() > kMaxDataBytes) {
        std::fprintf(stderr, "xdnd-source: %s cannot be read or is longer than %zu bytes\n", argv[4],
                     kMaxDataBytes);
        return 2;
    }

    const Connection owned(xcb_connect(nullptr, nullptr));
    xcb_connection_t* connection = owned.get();
    if (xcb_connection_has_error(connection))
        return Fail("cannot connect to the X server named by DISPLAY.");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const Atoms atoms = InternAtoms(connection);

    const std::optional<Target> target = FindTarget(connection, atoms, screen->root, window, x, y);
    if (!target)
        return Fail("no XdndAware window is under " + std::string(argv[2]) + ", " + argv[3] + " of window " +
                    argv[1] + ".");
    const uint32_t version = std::min(target->Version, kProtocolVersion);
    std::printf("xdnd-source: target 0x%x (XdndAware version %u) at root %d, %d\n", target->Window,
                target->Version, target->RootX, target->RootY);

    // The source window: never mapped, it owns the selection and receives the target's answers.
    const xcb_window_t source = xcb_generate_id(connection);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, source, screen->root, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, source, atoms.TypeList, XCB_ATOM_ATOM, 32, 1,
                        &atoms.UriList);
    const xcb_timestamp_t time = ServerTime(connection, atoms, source);
    xcb_set_selection_owner(connection, source, atoms.Selection, time);

    const auto start = Clock::now();
    SendMessage(connection, *target, atoms.Enter,
                {source, version << 24, atoms.UriList, XCB_ATOM_NONE, XCB_ATOM_NONE});
    const uint32_t point = (static_cast<uint32_t>(static_cast<uint16_t>(target->RootX)) << 16) |
                           static_cast<uint16_t>(target->RootY);
    SendMessage(connection, *target, atoms.Position, {source, 0, point, time, atoms.ActionCopy});

    const auto status = AwaitMessage(connection, atoms, *data, *target, atoms.Status, start + timeout);
    if (!status)
        return Fail("the target sent no XdndStatus within " + std::string(argv[5]) + " s.");
    const bool accepts = (status->data.data32[1] & 1) != 0;
    std::printf("xdnd-source: status: %s, action %s\n", accepts ? "accepted" : "refused",
                AtomName(connection, status->data.data32[4]).c_str());
    if (!accepts) {
        SendMessage(connection, *target, atoms.Leave, {source, 0, 0, 0, 0});
        return Fail("the target refused the drag, so nothing was dropped.");
    }

    const auto dropped = Clock::now();
    SendMessage(connection, *target, atoms.Drop, {source, 0, time, 0, 0});
    const auto finished = AwaitMessage(connection, atoms, *data, *target, atoms.Finished, dropped + timeout);
    if (!finished)
        return Fail("no XdndFinished within " + std::string(argv[5]) +
                    " s of the drop: the target still holds the drop.");
    std::printf("xdnd-source: finished after %.3f s: %s, action %s\n", SecondsSince(dropped),
                (finished->data.data32[1] & 1) ? "accepted" : "not accepted",
                AtomName(connection, finished->data.data32[2]).c_str());
    return 0;
}
