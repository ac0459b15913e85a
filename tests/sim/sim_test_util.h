// Small helpers shared by the simulator's tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "link/frame_codec.h"

namespace kasmon::test {

inline std::string requestFrame(uint8_t code, std::string_view params, uint8_t seq) {
    std::string frame;
    FrameCodec::buildRequest(code, params, seq, frame);
    return frame;
}

// Reply data "a;b;;c;" as its fields {"a", "b", "", "c"}.
inline std::vector<std::string> fieldsOf(std::string_view data) {
    std::vector<std::string> fields;
    while (!data.empty()) {
        size_t end = data.find(';');
        fields.emplace_back(data.substr(0, end));
        if (end == std::string_view::npos) break;
        data.remove_prefix(end + 1);
    }
    return fields;
}

}  // namespace kasmon::test
