// BarTips.cpp: the bar buttons' tooltips and accessible names.
#include "bar/BarTips.h"

namespace mastline {

void LabelBarButtons(const BarControls& controls, const BarModel& model)
{
    controls.Logo->SetToolTipText(kLogoTip);
    controls.Logo->SetAccessibleName(kLogoName);
    controls.Recycle->SetAccessibleName(kRecyclerName);
    for (std::size_t slot = 0; slot < controls.ButtonImage.size(); ++slot)
        NameUserButton(controls, slot, model.Entries.at(slot).Name);
}

void NameUserButton(const BarControls& controls, std::size_t slot, const std::string& name)
{
    for (const auto* images : {&controls.ButtonImage, &controls.IconImage}) {
        forms::Image& image = *images->at(slot);
        image.SetToolTipText(name);
        image.SetAccessibleName(name);
    }
}

} // namespace mastline
