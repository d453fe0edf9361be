// X11ButtonKeys.h: Super+1 to Super+9 and Super+0 taken on the X server for the bar's buttons 1 to 10.
#pragma once

#include "platform/ButtonKeys.h"

#include <QAbstractNativeEventFilter>
#include <functional>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace mastline {

class X11Connection;

// Grabs the keys on the root window through the backend's connection, with NumLock and CapsLock on or off,
// so that they reach the bar whichever window has the focus. A key that another program grabbed already
// stays with it; Problem names it, and the other keys work. A key held down starts its button once.
// FIXME: a change of the keyboard map while the bar runs keeps the keys of the map at the start.
class X11ButtonKeys : public ButtonKeys, public QAbstractNativeEventFilter {
public:
    // pressed is called with the button number, 1 to 10, from the event loop. The connection outlives the
    // keys.
    X11ButtonKeys(const X11Connection& connection, std::function<void(int number)> pressed);
    ~X11ButtonKeys() override;
    X11ButtonKeys(const X11ButtonKeys&) = delete;
    X11ButtonKeys& operator=(const X11ButtonKeys&) = delete;

    const std::string& Problem() const override { return m_problem; }
    std::vector<int> HeldNumbers() const override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // "Super+3 is taken by another program; ..." for the numbers whose keys another program holds.
    static std::string TakenSentence(const std::vector<int>& numbers);
    // "Super+1" for button 1, ..., "Super+0" for button 10.
    static std::string KeyName(int number);

private:
    struct Key {
        int Number {0};
        unsigned Code {0};
        bool Down {false};
    };
    void Grab();

    std::function<void(int)> m_pressed;
    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    std::vector<unsigned> m_modifierSets;
    std::vector<Key> m_keys; // held by this bar
    std::string m_problem;
};

} // namespace mastline
