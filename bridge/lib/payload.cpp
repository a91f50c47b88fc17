/*
 * Packs an exchange record behind the 24-byte header described in payload.h and unpacks it again.
 * Decoding checks the header fields in a fixed order and then the total length against the
 * family's record size, and stops at the first failure it finds.
 */
#include "payload.h"

#include <QtEndian>
#include <iterator>

namespace navlo::bridge {

namespace {
constexpr char kMagic[4] = {'N', 'V', 'B', 'R'};
constexpr std::uint8_t kVersion = 1;
}  // namespace

QByteArray encode_payload(const Payload& p) {
    // The buffer starts as zeros, so the reserved bytes 6 and 7 stay zero without a separate
    // write. The record is appended as given and its length is not checked here.
    QByteArray out(kHeaderSize, '\0');
    auto* b = reinterpret_cast<uchar*>(out.data());
    std::copy(std::begin(kMagic), std::end(kMagic), out.data());
    b[4] = kVersion;
    b[5] = std::uint8_t(p.family);
    qToLittleEndian<quint64>(p.bridge_id, b + 8);
    qToLittleEndian<quint64>(p.sequence, b + 16);
    return out + p.record;
}

std::optional<Payload> decode_payload(const QByteArray& bytes, PayloadError* error) {
    auto fail = [error](PayloadError e) -> std::optional<Payload> {
        if (error) *error = e;
        return std::nullopt;
    };
    // The order of checks decides which error is reported. The family is checked before the
    // length, so a valid family code with the wrong record length gives WrongSize. For example, a
    // 116-byte record announced as family 1 fails with WrongSize.
    if (bytes.size() < kHeaderSize) return fail(PayloadError::TooShort);
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    if (!std::equal(std::begin(kMagic), std::end(kMagic), bytes.constData())) return fail(PayloadError::BadMagic);
    if (b[4] != kVersion) return fail(PayloadError::BadVersion);
    // Nonzero reserved bytes are reported as BadFamily. The code is range-checked before it is
    // used to index kFamilies.
    if (b[5] >= std::size(monitor::kFamilies) || b[6] != 0 || b[7] != 0) return fail(PayloadError::BadFamily);
    Payload p;
    p.family = monitor::kFamilies[b[5]];
    // The length must match exactly. One byte more or one byte less than header plus record size
    // is refused.
    if (bytes.size() != kHeaderSize + monitor::record_size(p.family)) return fail(PayloadError::WrongSize);
    p.bridge_id = qFromLittleEndian<quint64>(b + 8);
    p.sequence = qFromLittleEndian<quint64>(b + 16);
    p.record = bytes.mid(kHeaderSize);
    if (error) *error = PayloadError::Ok;
    return p;
}

}  // namespace navlo::bridge
