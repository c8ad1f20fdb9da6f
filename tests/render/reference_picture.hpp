// A drawn picture compared with a reference PNG: renderers may round a blend differently by a step
// or two, so only a channel more than 3 levels off counts as a real change.
#pragma once

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "tests/render/software_canvas.hpp"

namespace bw::test {

// Fails the test when the reference can't be read, has another size, or has pixels off, naming
// the first few of them; returns the largest difference found.
inline int expectMatchesReference(const Picture& got, const std::string& path) {
    int w = 0, h = 0, n = 0;
    const std::unique_ptr<unsigned char, void (*)(void*)> ref(stbi_load(path.c_str(), &w, &h, &n, 3), stbi_image_free);
    if (!ref) {
        ADD_FAILURE() << "can't read " << path;
        return 0;
    }
    if (got.w != w || got.h != h) {
        ADD_FAILURE() << path << " is " << w << "x" << h << ", the picture " << got.w << "x" << got.h;
        return 0;
    }
    int off = 0, worst = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char* want = ref.get() + 3 * (y * w + x);
            const std::uint32_t px = got.at(x, y);
            const int diff = std::max({std::abs(static_cast<int>(px & 0xff) - want[0]),
                                       std::abs(static_cast<int>((px >> 8) & 0xff) - want[1]),
                                       std::abs(static_cast<int>((px >> 16) & 0xff) - want[2])});
            worst = std::max(worst, diff);
            if (diff > 3 && ++off <= 5) ADD_FAILURE() << path << ": pixel " << x << "," << y << " differs by " << diff;
        }
    }
    EXPECT_EQ(off, 0) << path << ": worst difference " << worst;
    return worst;
}

}  // namespace bw::test
