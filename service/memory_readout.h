// The bulk readout: a data source selected with command 231 (the firmware image is source 5), then
// its packets fetched in order with command 232 and decoded into a file until an empty packet.
// Shared by the firmware reader window and kasmon-cli.
#pragma once

#include <string>
#include <string_view>

#include "service/block_transfer.h"

namespace kasmon::service {

struct ReadoutRequest {
    int source = 5;  // 0, 1, 2, 3 or 5
    int number = 0;  // the number sources 0, 1 and 3 take
    // Times a packet whose reply was damaged is asked for again with the same sequence number, so
    // that the registrar repeats it rather than moving on.
    int resends = 3;
};

// Reads the source into the file through its part file (see ReadTarget): checked before the first
// command, started once the registrar announced data; a source of size 0 leaves no new file. The
// read is whole when the data ends (an empty packet) exactly at the announced size; data that ends
// sooner or runs beyond it fails the read. Every failure and a stop keep the bytes in the part file
// and the file as it was.
TransferResult readOut(RegistrarSession& session, std::string_view password, const ReadoutRequest& request,
                       const std::string& path, TransferObserver& observer);

}  // namespace kasmon::service
