// TwipsGeometry.h: Left, Top, Width and Height in twips, kept exactly as the code set them, for controls and
// forms alike.
#pragma once

namespace mastline::forms {

// Owner provides Move(left, top, width, height), which calls Keep and then pushes the place to its widget;
// each setter changes one value through it, so that Width reads back what was set.
template <class Owner> class TwipsGeometry {
public:
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetLeft(int twips) { Self().Move(twips, m_top, m_width, m_height); }
    void SetTop(int twips) { Self().Move(m_left, twips, m_width, m_height); }
    void SetWidth(int twips) { Self().Move(m_left, m_top, twips, m_height); }
    void SetHeight(int twips) { Self().Move(m_left, m_top, m_width, twips); }

protected:
    void Keep(int left, int top, int width, int height)
    {
        m_left = left;
        m_top = top;
        m_width = width;
        m_height = height;
    }

private:
    Owner& Self() { return static_cast<Owner&>(*this); }

    int m_left {0};
    int m_top {0};
    int m_width {0};
    int m_height {0};
};

} // namespace mastline::forms
