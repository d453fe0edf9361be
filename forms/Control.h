// Control.h: the base of every control: geometry in twips, visibility, enabling and stacking.
#pragma once

#include "forms/TwipsGeometry.h"

#include <QPointer>
#include <QWidget>
#include <string>

namespace mastline::forms {

enum class ZPosition { Front, Back };

// Geometry is kept in twips exactly as set, and converted to pixels only when pushed to the widget,
// so that Width() reads back what was set. The control owns its widget; a widget already destroyed
// with its parent is simply forgotten.
class Control : public TwipsGeometry<Control> {
public:
    explicit Control(QWidget* widget);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    void Move(int left, int top);
    void Move(int left, int top, int width, int height);

    bool Visible() const { return m_visible; }
    virtual void SetVisible(bool visible);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    void ZOrder(ZPosition position = ZPosition::Front);

    // Shown when the mouse rests on the control, after the desktop's usual delay; empty shows none. It is
    // also the control's description for screen readers.
    std::string ToolTipText() const;
    void SetToolTipText(const std::string& text);
    // What a screen reader calls the control; empty leaves the toolkit's own name (a caption, say).
    std::string AccessibleName() const;
    void SetAccessibleName(const std::string& name);

    QWidget* Widget() const { return m_widget.data(); }

protected:
    // For a control that shows and hides itself without its widget's visibility.
    void RememberVisible(bool visible) { m_visible = visible; }

private:
    void PushGeometry();

    QPointer<QWidget> m_widget;
    bool m_visible {true};
    bool m_enabled {true};
};

// Twips to pixels, to the nearest pixel, on the given axis.
int PixelsX(int twips);
int PixelsY(int twips);
int TwipsX(int pixels);
int TwipsY(int pixels);

} // namespace mastline::forms
