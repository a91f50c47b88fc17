/*
 * Wraps the shared record channel for the exchange file, using the call record size, the validity
 * test exchange_record_valid and options that switch off the bare-name fallback for a missing
 * folder. append encodes a call to bytes before passing it to the channel, and next decodes the
 * bytes the channel yields.
 */
#include "auklet_exchange.h"

#include <algorithm>

namespace navlo::auklet {

namespace {
// A short-string field of at most 9 characters holding only digits (the
// length byte cut to the field, as decoding does).
bool digits_field(const char* field) {
    // The first byte is the length; cutting it to 9 keeps the check inside the field even for a
    // length byte of 255.
    const int length = std::min<int>(static_cast<unsigned char>(field[0]), 9);
    return std::all_of(field + 1, field + 1 + length, [](char c) { return c >= '0' && c <= '9'; });
}

ChannelOptions auklet_options(ChannelOptions options) {
    options.bare_name_when_folder_missing = false;
    return options;
}
}  // namespace

bool exchange_record_valid(const char* r) {
    const int format = static_cast<unsigned char>(r[30]);
    const bool has_sender = r[20] != 0;
    return format >= kDistressAlert && format <= kTest && has_sender && digits_field(r) && digits_field(r + 10) &&
           digits_field(r + 20);
}

AukletExchange::AukletExchange(ChannelOptions options)
    : file_(QString::fromLatin1(kExchangeFileName), AukletCallRecord::kSize, exchange_record_valid,
            auklet_options(std::move(options))) {}

bool AukletExchange::append(const AukletCallRecord& call, bool own) { return file_.append(call.encode(), own); }

std::optional<AukletCallRecord> AukletExchange::next() {
    QByteArray bytes;
    if (!file_.next(bytes)) return std::nullopt;
    return AukletCallRecord::decode(reinterpret_cast<const std::uint8_t*>(bytes.constData()));
}

}  // namespace navlo::auklet
