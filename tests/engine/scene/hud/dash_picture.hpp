// A dash as a player sees it: drawn on SDL2's software renderer at 1x with the launcher's own font
// and the test theme, then compared pixel by pixel with a picture in tests/data/hud. Set
// BW_WRITE_HUD_PICTURES to a folder to write the picture there instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <variant>

#include "engine/content/db/folder_source.hpp"
#include "render/content_source_loaders.hpp"
#include "tests/render/reference_picture.hpp"
#include "tests/render/software_canvas.hpp"
#include "tests/engine/scene/hud/hud_fixture.hpp"

namespace bw::test {

using DrawDash = std::function<void(Painter&, const HudTheme&)>;

inline void expectDashPicture(const std::string& file, const DrawDash& draw) {
    SoftwareCanvas canvas(640, 360);
    ASSERT_TRUE(canvas.ok());
    auto loaded = loadFontFamily(canvas.r(), FolderSource(std::string(BW_SOURCE_DIR) + "/assets"), "fonts", "vt323_16");
    ASSERT_TRUE(std::holds_alternative<FontFamily>(loaded)) << std::get<std::string>(loaded);
    const HudTheme theme = testTheme(&std::get<FontFamily>(loaded));
    canvas.r().beginFrame(0xFF302418);
    draw(canvas.r(), theme);
    if (const char* writeTo = std::getenv("BW_WRITE_HUD_PICTURES")) {
        EXPECT_TRUE(canvas.r().saveScreenshot(std::string(writeTo) + "/" + file));
        GTEST_SKIP() << "picture written to " << writeTo;
    }
    expectMatchesReference(canvas.readTarget(), std::string(BW_TEST_DATA_DIR) + "/hud/" + file);
}

// Draws one of the drawXxxDash operations with the state and mouse.
template <class Dash>
void expectDashPicture(const std::string& file, Dash dash, const HudState& state, const HudMouse& mouse) {
    expectDashPicture(file, [&](Painter& p, const HudTheme& theme) { dash(p, theme, state, mouse); });
}

}  // namespace bw::test
