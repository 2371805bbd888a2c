/*
 * Keeps three replaceable callbacks and calls them on each query, so no answer is cached. A static
 * reset empties all three, after which they must be installed again.
 */
#include "engine/tools/screen_probe.h"

#include "engine/core/static_reset.h"

namespace engine {
namespace {
ScreenProbe::Reader& PopupReader() {
    static ScreenProbe::Reader r;
    return r;
}
ScreenProbe::Reader& OverlayReader() {
    static ScreenProbe::Reader r;
    return r;
}
ScreenProbe::Reader& ViewReader() {
    static ScreenProbe::Reader r;
    return r;
}
StaticReset reset_{[] {
    PopupReader() = nullptr;
    OverlayReader() = nullptr;
    ViewReader() = nullptr;
}};
}  // namespace

void ScreenProbe::SetPopupReader(Reader reader) { PopupReader() = std::move(reader); }
void ScreenProbe::SetViewReader(Reader reader) { ViewReader() = std::move(reader); }
void ScreenProbe::SetOverlayPopupReader(Reader reader) { OverlayReader() = std::move(reader); }
std::string ScreenProbe::CurrentPopup() {
    // The overlay is asked first because it lies above the popup stack; an empty id means it shows
    // nothing, and the stack's reader decides.
    if (OverlayReader())
        if (std::string id = OverlayReader()(); !id.empty()) return id;
    return PopupReader() ? PopupReader()() : std::string();
}
std::string ScreenProbe::CurrentView() { return ViewReader() ? ViewReader()() : std::string(); }

}  // namespace engine
