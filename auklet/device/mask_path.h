// The name of the current screen: mask names separated by "|", at most 255
// characters; empty is the channel screen.
#pragma once

#include <QString>

namespace navlo::auklet {

class MaskPath {
public:
    static constexpr int kMaxLength = 255;

    MaskPath() = default;
    explicit MaskPath(const QString& s) { set(s); }

    const QString& text() const { return text_; }
    bool empty() const { return text_.isEmpty(); }
    bool starts_with(const QString& s) const { return text_.startsWith(s); }
    bool operator==(const QString& s) const { return text_ == s; }

    // The text after the last, second-last or third-last "|"; the whole path without one.
    QString last(int segments = 1) const {
        int at = text_.size();
        for (int i = 0; i < segments; ++i) {
            at = at > 0 ? text_.lastIndexOf(QLatin1Char('|'), at - 1) : -1;
            if (at < 0) return text_;
        }
        return text_.mid(at + 1);
    }
    void set(const QString& s) { text_ = s.left(kMaxLength); }
    void clear() { text_.clear(); }
    void append(const QString& s) { set(text_ + s); }
    // Removes the last segment with its "|".
    void back() {
        const int at = text_.lastIndexOf(QLatin1Char('|'));
        text_ = at < 0 ? QString() : text_.left(at);
    }

private:
    QString text_;
};

}  // namespace navlo::auklet
