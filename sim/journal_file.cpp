/*
 * Converts JournalEntry records to and from one tab-separated text line. journalLine writes seven
 * fields; parseJournalLine splits on tabs, checks each field and rebuilds the entry, returning
 * nothing on any mismatch.
 */
#include "sim/journal_file.h"

#include <charconv>
#include <vector>

#include "link/hex.h"

namespace sim {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Each byte becomes two upper-case digits, high nibble first: byte 0x4A becomes "4A".
void appendHex(std::string& out, std::string_view bytes) {
    for (unsigned char c : bytes) {
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0xF]);
    }
}

// An odd length fails, and empty text yields an empty string with success. out is cleared first so
// a reused buffer holds only this field; on failure it may keep partial bytes.
bool fromHex(std::string_view text, std::string& out) {
    if (text.size() % 2 != 0) return false;
    out.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = kasmon::hexDigitValue(text[i], false);
        const int lo = kasmon::hexDigitValue(text[i + 1], false);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return true;
}

// Only outcomes listed here are matched by name when reading.
constexpr Outcome kOutcomes[] = {Outcome::Executed, Outcome::Repeated, Outcome::ChecksumRejected,
                                 Outcome::Refused,  Outcome::Ignored,  Outcome::Faulted};

}  // namespace

std::string journalLine(const JournalEntry& entry) {
    std::string line = std::to_string(entry.atMs);
    line.push_back('\t');
    // Takes the one byte stored at the field's address, matching parseJournalLine, which reads
    // back exactly one byte.
    appendHex(line, std::string_view(reinterpret_cast<const char*>(&entry.seq), 1));
    line.push_back('\t');
    appendHex(line, std::string_view(reinterpret_cast<const char*>(&entry.command), 1));
    line.push_back('\t');
    line.append(outcomeName(entry.outcome));
    line.push_back('\t');
    appendHex(line, entry.errorCode);
    line.push_back('\t');
    appendHex(line, entry.params);
    line.push_back('\t');
    appendHex(line, entry.reply);
    return line;
}

// Empty fields are kept, so "a\t\tb" gives three parts. Exactly seven are required: a truncated
// line has fewer and a stray tab more.
std::optional<JournalEntry> parseJournalLine(std::string_view line) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    if (parts.size() != 7) return std::nullopt;
    JournalEntry e;
    auto [end, ec] = std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), e.atMs);
    if (parts[0].empty() || ec != std::errc() || end != parts[0].data() + parts[0].size()) return std::nullopt;
    std::string byte;
    // The field must be exactly two hex digits, decoding to one byte.
    if (!fromHex(parts[1], byte) || byte.size() != 1) return std::nullopt;
    e.seq = static_cast<uint8_t>(byte[0]);
    if (!fromHex(parts[2], byte) || byte.size() != 1) return std::nullopt;
    e.command = static_cast<uint8_t>(byte[0]);
    bool known = false;
    for (Outcome o : kOutcomes) {
        if (outcomeName(o) == parts[3]) {
            e.outcome = o;
            known = true;
        }
    }
    if (!known) return std::nullopt;
    // These three fields may be empty and then decode to empty strings.
    if (!fromHex(parts[4], e.errorCode) || !fromHex(parts[5], e.params) || !fromHex(parts[6], e.reply))
        return std::nullopt;
    return e;
}

}  // namespace sim
