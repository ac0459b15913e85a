// The reply-field decoders of the fiscal-memory read (the count and the hexadecimal data) and of
// the bulk readout (the packet number and the escaped data), fed whatever a registrar might send.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "service/transfer_fields.h"

using namespace kasmon::service;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto fields = twoFields(text);
    if (fields) {
        // Command 241: whatever is taken holds exactly as many bytes as the count says, at most 50.
        if (const auto block = decodeFlashBlock(fields->first, fields->second)) {
            const auto count = decimalCount(fields->first, kFlashBlockBytes);
            if (!count || block->size() != *count || block->size() > kFlashBlockBytes) std::abort();
            if (toHex(*block) != fields->second.substr(0, 2 * block->size())) std::abort();
        }
        // Command 232: decoded data is never longer than its escaped form.
        if (const auto bytes = decodeEscaped(fields->second))
            if (bytes->size() > fields->second.size()) std::abort();
        (void)decimalCount(fields->first, UINT64_MAX / 2);
    }
    (void)decodeEscaped(text);
    (void)decimalCount(text, UINT64_MAX);
    return 0;
}
