// One exchange record as it travels through the broker: a small header that
// names the sending bridge, its running number and the record family, then
// the record bytes exactly as they stand in the exchange file.
//
// Header (little-endian, 24 bytes):
//   0  4  magic "NVBR"
//   4  1  format version (1)
//   5  1  family code (Family as a number)
//   6  2  zero
//   8  8  bridge id (random per bridge run)
//  16  8  sequence number (1, 2, ... over all files of the bridge)
#pragma once

#include "device/heard_call.h"

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace navlo::bridge {

using monitor::Family;

inline constexpr int kHeaderSize = 24;

struct Payload {
    std::uint64_t bridge_id = 0;
    std::uint64_t sequence = 0;
    Family family = Family::Gannet;
    QByteArray record;   // record_size(family) bytes
};

QByteArray encode_payload(const Payload& payload);

// Why a payload was not taken; Ok when it decoded.
enum class PayloadError { Ok, TooShort, BadMagic, BadVersion, BadFamily, WrongSize };

// Checks the header and that the length fits the family's record size; the
// record's own checks are the receiver's business (it knows the file).
std::optional<Payload> decode_payload(const QByteArray& bytes, PayloadError* error = nullptr);

}  // namespace navlo::bridge
