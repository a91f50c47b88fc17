// The channel through which skua stations hear each other: a file of
// 136-byte call records named by the station settings ("PFADE"/"KOMDAT"),
// on the shared file layer of every trainer (record_channel.h). Skua's
// rules on that layer: the file is never emptied, one record is read per
// poll, and the last station to leave deletes the file, but only when it
// alone holds it and it is a whole number of records.
#pragma once

#include "device/record_channel.h"
#include "skua_call.h"
#include "device/text_output.h"

#include <QString>
#include <memory>
#include <optional>

namespace navlo::skua {

class SkuaExchange {
public:
    // `options` supplies the clock and the lock bound; the sharing rules are skua's own.
    explicit SkuaExchange(TextOutput* output = nullptr, ChannelOptions options = {});
    ~SkuaExchange();

    // Opens (or creates) the file at `path`; an empty path or a file that
    // cannot be opened leaves the exchange inactive. Only calls appended
    // from now on are received.
    void open(const QString& path);
    bool active() const { return channel_ && channel_->available(); }
    QString path() const { return channel_ ? channel_->active_file() : QString(); }

    // The next call from another station, at most one per call; a record
    // still being written comes at a later poll. A read error is reported to
    // the plain-text output ("** IO-Error Read: " n; once while it lasts) and
    // kept in last_error(); the next poll opens the path again and retries.
    std::optional<SkuaCall> poll_one();
    // Appends one whole record; a write error is reported the same way
    // ("** IO-Error Write: " n). False when the call was not written.
    bool append(const SkuaCall& call);
    // Closes the file, deleting it when no other station holds it, the path
    // still names it and it holds only whole records.
    void close_and_delete();

    // The error number of the last failed operation, 0 after a success.
    int last_error() const { return last_error_; }

private:
    TextOutput* output_;
    ChannelOptions options_;
    std::unique_ptr<RecordChannel> channel_;
    int last_error_ = 0;
};

}  // namespace navlo::skua
