// BarTips.cpp: the bar buttons' tooltips and accessible names.
#include "bar/BarTips.h"

namespace mastline {

void LabelBarButtons(const BarControls& controls, const BarModel& model)
{
    controls.Logo->SetToolTipText(kLogoTip);
    controls.Logo->SetAccessibleName(kLogoName);
    controls.Recycle->SetAccessibleName(kRecyclerName);
    for (std::size_t slot = 0; slot < controls.ButtonImage.size(); ++slot) {
        const std::string& name = model.Entries.at(slot).Name;
        for (const auto* images : {&controls.ButtonImage, &controls.IconImage}) {
            forms::Image& image = *images->at(slot);
            image.SetToolTipText(name);
            image.SetAccessibleName(name);
        }
    }
}

} // namespace mastline
