// Catalogue.h: the five image lists and the fixed pictures, embedded in the program.
#pragma once

#include "platform/Picture.h"

#include <QIcon>
#include <optional>
#include <string>
#include <vector>

namespace mastline {

// A read-only, ordered set of pictures addressed 1 to Count(); each keeps its own size.
class ImageList {
public:
    ImageList(std::string name, std::vector<PicturePtr> pictures);
    const std::string& Name() const { return m_name; }
    int Count() const { return static_cast<int>(m_pictures.size()); }
    // An index outside 1..Count() is a programming error: it asserts, and gives an empty picture.
    const PicturePtr& ListImages(int index) const;

private:
    std::string m_name;
    std::vector<PicturePtr> m_pictures;
};

// Built once by the application and handed to the windows; needs a QGuiApplication, since the window icons
// are pixmaps. Used on the GUI thread only: pictures and window icons are decoded on first use.
class Catalogue {
public:
    Catalogue(); // finds every picture among the embedded resources
    // After a monitor's scale changed, the art is found anew when the screens now want the other drawing
    // (1x or 2x); pictures already handed out stay as they were.
    void FollowScreenScale();
    const ImageList& Form1Buttons() const { return m_form1Buttons; }
    const ImageList& LCD9() const { return m_lcd9; }
    const ImageList& Day9() const { return m_day9; }
    const ImageList& WeekMonth() const { return m_weekMonth; }
    const ImageList& ConfigButtons() const { return m_configButtons; }
    const PicturePtr& Colon() const { return m_colon; } // the LCD colon, 5 x 11
    const QIcon& BarIcon() const;                       // 16 x 16 and 48 x 48, the logo
    const QIcon& DialogIcon() const;                    // 16 x 16 and 48 x 48
    const QIcon& ConverterIcon() const;

private:
    ImageList m_form1Buttons;
    ImageList m_lcd9;
    ImageList m_day9;
    ImageList m_weekMonth;
    ImageList m_configButtons;
    PicturePtr m_colon;
    bool m_doubled; // the lists hold the 2x drawings where there are any
    // Each program shows one of them, the bar's dialog a second one only when it opens.
    mutable std::optional<QIcon> m_barIcon;
    mutable std::optional<QIcon> m_dialogIcon;
    mutable std::optional<QIcon> m_converterIcon;
};

} // namespace mastline
