#include "skua_exchange.h"

#include "device/basetools.h"

namespace navlo::skua {

SkuaExchange::SkuaExchange(TextOutput* output, ChannelOptions options) : output_(output), options_(std::move(options)) {
    options_.empty_when_alone = false;
    options_.delete_when_alone = true;
    options_.delete_only_whole_records = true;
}

SkuaExchange::~SkuaExchange() { close_and_delete(); }

void SkuaExchange::open(const QString& path) {
    channel_.reset();
    last_error_ = 0;
    const QString file = trim_blanks(path);
    if (file.isEmpty()) return;
    // The layer names a file by folder and name; the settings give the whole path.
    channel_ = std::make_unique<RecordChannel>(
        file, kCallSize, [](const char* r) { return is_receivable(reinterpret_cast<const std::uint8_t*>(r)); },
        options_, output_);
    channel_->open(QString());
    if (!channel_->available()) channel_.reset();
}

std::optional<SkuaCall> SkuaExchange::poll_one() {
    if (!channel_) return std::nullopt;
    QByteArray record;
    const bool got = channel_->next(record);
    // Polled many times a second: an error that persists is reported once.
    const int error = channel_->last_error();
    if (error != 0 && error != last_error_ && output_)
        output_->Add(QStringLiteral("** IO-Error Read: ") + QString::number(error));
    last_error_ = error;
    if (!got) return std::nullopt;
    return decode_call(reinterpret_cast<const std::uint8_t*>(record.constData()));
}

bool SkuaExchange::append(const SkuaCall& call) {
    if (!channel_) return false;
    QByteArray record(kCallSize, '\0');
    encode_call(call, reinterpret_cast<std::uint8_t*>(record.data()));
    const bool ok = channel_->append(record);   // reports its own errors to the output
    last_error_ = ok ? 0 : channel_->last_error();
    return ok;
}

void SkuaExchange::close_and_delete() {
    if (channel_) channel_->close();
    channel_.reset();
}

}  // namespace navlo::skua
