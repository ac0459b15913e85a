// The server parameter files (.TX1, .TX2, .TX3) on any bytes, for each kind of server: a file is
// taken whole or refused with the reason; a file taken is written back to the same text form and
// loads again to the same settings. The address and number parsers of the boxes see the lines too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/network_codec.h"
#include "config/server_parameters.h"
#include "fuzz/fuzz_support.h"

using namespace kasmon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const ServerKind kind = static_cast<ServerKind>(in.byte() % 4);
    const std::string_view content = in.rest();

    const ServerFile f = parseServerFile(kind, content);
    if (f.settings.has_value() == !f.problem.empty()) std::abort();
    if (f.settings) {
        const std::string text = serverFileText(kind, *f.settings);
        const ServerFile again = parseServerFile(kind, text);
        if (!again.settings || *again.settings != *f.settings) std::abort();
        (void)serverSettingsProblem(kind, *f.settings);
    }
    const std::string path =
        fuzz::TempFolder::instance().write("server." + serverFileExtension(kind), content);
    const ServerFile read = readServerFile(kind, path);
    if (read.settings != f.settings) std::abort();

    // The first line through the box parsers, and the registrar's field forms of it.
    const std::string_view first = content.substr(0, content.find('\n'));
    if (const auto a = net::parseDotted(first)) {
        if (net::parseDotted(net::dotted(*a)) != a) std::abort();
        if (net::decodeAddress(net::encodeAddress(*a)) != a) std::abort();
    }
    if (const auto n = net::parseNumber16(first)) {
        if (net::decodeNumber16(net::encodeNumber16(*n)) != n) std::abort();
    }
    (void)net::decodeAddress(first);
    (void)net::decodeNumber16(first);
    return 0;
}
