// X11ButtonKeys.cpp: the key grabs with their lock-key variants, and the key presses they bring.
#include "platform/x11/X11ButtonKeys.h"

#include "platform/x11/X11Connection.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace mastline {
namespace {

// Buttons run from 1 to this number; KeyName also divides by it, which turns 10 into the digit 0.
constexpr int kButtonKeys = 10;
constexpr xcb_keysym_t kNumLock = 0xff7f; // XK_Num_Lock
constexpr std::uint8_t kBadAccess = 10;

// xcb allocates replies and errors with malloc and leaves them to the caller, so they are released
// with free and not delete.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// XK_1 to XK_9 are '1' to '9', XK_0 is '0': button 10's key sits after 9 on the keyboard.
xcb_keysym_t KeySymOf(int number)
{
    // Button 3 gives '3'; button 10 needs its own case, since '0' + 10 would be the colon.
    return static_cast<xcb_keysym_t>(number == kButtonKeys ? '0' : '0' + number);
}

// The keyboard map: for each key code from the first, its symbols in groups of `perCode`.
struct KeyboardMap {
    xcb_keycode_t First {0};
    int PerCode {0};
    std::vector<xcb_keysym_t> Symbols;

    // The first code whose unshifted symbol is symbol; 0 when none.
    xcb_keycode_t CodeOf(xcb_keysym_t symbol) const
    {
        // Stepping by PerCode looks only at the first symbol of each group, the unshifted one:
        // with First 8 and PerCode 7, a match at index 14 is code 8 + 14 / 7 = 10. The PerCode
        // test also keeps a map that was never filled from looping without advancing.
        for (std::size_t i = 0; PerCode > 0 && i < Symbols.size(); i += static_cast<std::size_t>(PerCode))
            if (Symbols[i] == symbol)
                return static_cast<xcb_keycode_t>(First + i / static_cast<std::size_t>(PerCode));
        // X key codes start at 8, so 0 cannot be mistaken for a key.
        return 0;
    }
    // Unlike CodeOf, this searches the key's whole group, so a symbol on a shifted level counts
    // too.
    bool Holds(xcb_keycode_t code, xcb_keysym_t symbol) const
    {
        if (code < First || PerCode <= 0)
            return false;
        const auto begin = static_cast<std::size_t>(code - First) * static_cast<std::size_t>(PerCode);
        // A code past the end of the map leaves begin at or beyond end, and the answer is false.
        const auto end = std::min(begin + static_cast<std::size_t>(PerCode), Symbols.size());
        return begin < end && std::find(Symbols.begin() + static_cast<std::ptrdiff_t>(begin),
                                        Symbols.begin() + static_cast<std::ptrdiff_t>(end),
                                        symbol) != Symbols.begin() + static_cast<std::ptrdiff_t>(end);
    }
};

KeyboardMap ReadKeyboardMap(xcb_connection_t* connection)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    const Reply<xcb_get_keyboard_mapping_reply_t> reply(
        xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr),
        &std::free);
    KeyboardMap map;
    // The empty map has PerCode 0, so CodeOf finds nothing and Grab reports all ten numbers as
    // missing.
    if (!reply)
        return map;
    map.First = setup->min_keycode;
    map.PerCode = reply->keysyms_per_keycode;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply.get());
    // The symbols lie inside the reply, which is freed on return, so they are copied out.
    map.Symbols.assign(symbols, symbols + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
    return map;
}

// The modifier that NumLock sets, which varies with the keyboard map; Mod2 where the map does not say.
std::uint16_t NumLockMask(xcb_connection_t* connection, const KeyboardMap& map)
{
    const Reply<xcb_get_modifier_mapping_reply_t> reply(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr),
        &std::free);
    if (!reply)
        return XCB_MOD_MASK_2;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply.get());
    const int perModifier = reply->keycodes_per_modifier;
    // The reply holds eight rows of perModifier codes, one row per modifier bit, with 0 for an
    // unused slot. NumLock in row 4 gives 1 << 4 = 16, which is Mod2.
    for (int modifier = 0; modifier < 8; ++modifier)
        for (int k = 0; k < perModifier; ++k)
            if (const xcb_keycode_t code = codes[modifier * perModifier + k];
                code && map.Holds(code, kNumLock))
                return static_cast<std::uint16_t>(1u << modifier);
    return XCB_MOD_MASK_2;
}

std::string NumberList(const std::vector<int>& numbers)
{
    std::string list;
    // Numbers 1, 2 and 3 give "Super+1, Super+2 and Super+3"; a single number stands alone.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        list += (i == 0 ? "" : i + 1 == numbers.size() ? " and " : ", ") + X11ButtonKeys::KeyName(numbers[i]);
    return list;
}

} // namespace

X11ButtonKeys::X11ButtonKeys(const X11Connection& connection, std::function<void(int number)> pressed)
    : m_pressed(std::move(pressed)), m_connection(connection.Native()), m_root(connection.Root())
{
    // Needs the application object to exist already, as the filter is installed on it.
    Grab();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11ButtonKeys::~X11ButtonKeys()
{
    // The filter goes first, so that no event reaches an object that is being torn down.
    QCoreApplication::instance()->removeNativeEventFilter(this);
    xcb_connection_t* connection = m_connection;
    for (const Key& key : m_keys)
        for (const unsigned modifiers : m_modifierSets)
            xcb_ungrab_key(connection, static_cast<xcb_keycode_t>(key.Code), m_root,
                           static_cast<std::uint16_t>(modifiers));
    // The ungrabs only sit in xcb's buffer until they are flushed. The connection may live on
    // after this object, and unreleased grabs would live on with it.
    xcb_flush(connection);
}

// Each key is grabbed with every lock-key variant, all checked: a key whose grab failed in any of them is
// left wholly to the program that holds it.
void X11ButtonKeys::Grab()
{
    xcb_connection_t* connection = m_connection;
    const KeyboardMap map = ReadKeyboardMap(connection);
    const std::uint16_t numLock = NumLockMask(connection, map);
    // A grab matches one exact set of modifiers, so Super alone would miss a press while a lock is
    // on. With NumLock on Mod2 the sets are 64, 66, 80 and 82.
    for (const std::uint16_t locks : {std::uint16_t {0}, std::uint16_t {XCB_MOD_MASK_LOCK}, numLock,
                                      static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock)})
        m_modifierSets.push_back(XCB_MOD_MASK_4 | locks);

    std::vector<int> taken;
    std::vector<int> missing;
    for (int number = 1; number <= kButtonKeys; ++number) {
        const xcb_keycode_t code = map.CodeOf(KeySymOf(number));
        if (code == 0) {
            missing.push_back(number);
            continue;
        }
        // All variants are sent before the first check waits for the server, which saves a wait
        // per variant. The owner-events argument of 0 has the events reported on the root window,
        // which nativeEventFilter tests for; the async modes keep keyboard and pointer from
        // freezing during a grab.
        std::vector<xcb_void_cookie_t> cookies;
        for (const unsigned modifiers : m_modifierSets)
            cookies.push_back(xcb_grab_key_checked(connection, 0, m_root,
                                                   static_cast<std::uint16_t>(modifiers), code,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        bool refused = false;
        bool held = false; // by another client: BadAccess
        // The loop goes on after a failure, so every cookie is checked and a BadAccess from any
        // variant is noticed.
        for (const xcb_void_cookie_t cookie : cookies)
            if (const Reply<xcb_generic_error_t> error(xcb_request_check(connection, cookie), &std::free);
                error) {
                refused = true;
                // One BadAccess is enough to list the key as taken, even if another variant failed
                // differently.
                held = held || error->error_code == kBadAccess;
            }
        if (!refused) {
            m_keys.push_back({number, code, false});
            continue;
        }
        (held ? taken : missing).push_back(number);
        for (const unsigned modifiers : m_modifierSets) // our own grabs only; the other program keeps its own
            xcb_ungrab_key(connection, code, m_root, static_cast<std::uint16_t>(modifiers));
    }
    xcb_flush(connection);
    // Stays empty when every key was grabbed; otherwise the taken keys come first, then the
    // missing ones.
    m_problem = TakenSentence(taken);
    if (!missing.empty())
        m_problem += std::string(m_problem.empty() ? "" : " ") + NumberList(missing) +
                     " cannot be taken: the keyboard map has no such key, or the X server refused it.";
}

// Ascending, because Grab tries the numbers in order.
std::vector<int> X11ButtonKeys::HeldNumbers() const
{
    std::vector<int> numbers;
    for (const Key& key : m_keys)
        numbers.push_back(key.Number);
    return numbers;
}

// Only the grabbed keys on the root window are taken out of Qt's stream; a key held down repeats its
// press without a release, and starts its button once.
bool X11ButtonKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // Only for this event type does message point to an xcb event.
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event that a client sent with SendEvent; it is masked off to leave the
    // plain type.
    const std::uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // Press and release events share one layout, so this cast serves both.
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    if (key->event != m_root)
        return false;
    // Matched by key code alone, without the modifiers: a release still finds its key when Super
    // was let go first.
    const auto found =
        std::find_if(m_keys.begin(), m_keys.end(), [&](const Key& k) { return k.Code == key->detail; });
    if (found == m_keys.end())
        return false;
    if (type == XCB_KEY_RELEASE) {
        found->Down = false;
        return true;
    }
    // Down is set before the callback runs, so a repeat handled during the callback does not start
    // the button again.
    if (!found->Down) {
        found->Down = true;
        if (m_pressed)
            m_pressed(found->Number);
    }
    // Repeats are swallowed as well, so Qt sees none of a grabbed key's presses.
    return true;
}

std::string X11ButtonKeys::KeyName(int number)
{
    // 3 gives "Super+3"; 10 % 10 gives "Super+0".
    return "Super+" + std::to_string(number % kButtonKeys);
}

std::string X11ButtonKeys::TakenSentence(const std::vector<int>& numbers)
{
    // Grab relies on the empty text to leave out the space before its second sentence.
    if (numbers.empty())
        return "";
    const bool one = numbers.size() == 1;
    // The launch option is shown with button numbers, not key labels: for 2 and 10 the sentence
    // opens with "Super+2 and Super+0" but ends in "--launch N (N: 2, 10)". A single 3 gives
    // "--launch 3".
    std::string launches;
    for (const int number : numbers)
        launches += std::string(launches.empty() ? "" : ", ") + std::to_string(number);
    return NumberList(numbers) + (one ? " is" : " are") + " taken by another program; the bar's other keys " +
           "work. To start " + (one ? "that button" : "those buttons") +
           " from the keyboard, bind MastlineBeta --launch " + (one ? launches : "N (N: " + launches + ")") +
           " to another key in your desktop's settings.";
}

} // namespace mastline
