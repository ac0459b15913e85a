#include "link/command_reply.h"

namespace kasmon {

void splitReplyFields(uint8_t command, std::string_view data, CommandReply& reply) {
    std::string& w = reply.splitText;
    w.assign(data);
    // Some replies carry a date and a time (or a number with a decimal part) that the registrar
    // separates by a blank or nothing; they are joined with ',' so that they split as one field.
    if (w.size() > 1) {
        switch (command) {
        case 50:
        case 53: w.insert(1, 1, ','); break;
        case 62:
            if (w.size() > 8) w[8] = ',';
            break;
        case 90:
            for (size_t i = 0; i < w.size() && i < 20; ++i)
                if (w[i] == ' ') w[i] = ',';
            break;
        default: break;
        }
    }

    reply.fieldStart.fill(0);
    reply.fieldLength.fill(0);
    if (w.empty()) {
        reply.fieldCount = 0;
        return;
    }
    size_t n = w.size();
    if (w[n - 1] == ';') --n;
    int count = 0;
    size_t start = 0;
    for (size_t i = 0; i < n && count < kMaxFields - 1; ++i) {
        if (w[i] != ';' || i + 1 >= n) continue;
        reply.fieldStart[count] = static_cast<uint16_t>(start);
        reply.fieldLength[count] = static_cast<uint16_t>(i - start);
        ++count;
        start = i + 1;
        // The new field runs to the end of the text; a ';' closing the text is dropped.
        if (w[n - 1] == ';') --n;
    }
    // Field 19 takes the rest when a reply carries more than twenty fields.
    reply.fieldStart[count] = static_cast<uint16_t>(start);
    reply.fieldLength[count] = static_cast<uint16_t>(n - start);
    reply.fieldCount = count + 1;
}

std::string statusBytesText(const StatusBytes& bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t b : bytes) {
        if (!text.empty()) text.push_back(' ');
        text.push_back(kHex[b >> 4]);
        text.push_back(kHex[b & 0x0F]);
    }
    return text;
}

}  // namespace kasmon
