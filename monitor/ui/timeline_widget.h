// The lesson as a picture: one lane per station, a mark per call coloured by
// its category, and a line from each call to its answer, over the last
// minutes of the lesson.
#pragma once

#include "device/lesson_log.h"

#include <QImage>
#include <QWidget>

namespace navlo::monitor {

class TimelineWidget : public QWidget {
    Q_OBJECT
public:
    explicit TimelineWidget(const LessonLog& log, QWidget* parent = nullptr);

    // Shows the last `minutes` of the lesson; 0 shows all of it.
    void set_span_minutes(int minutes);
    int span_minutes() const { return span_minutes_; }
    // The picture at `size`, as it is painted and exported.
    QImage render_image(QSize size) const;

    QSize sizeHint() const override { return {800, 400}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void paint(QPainter& p, QSize size) const;

    const LessonLog& log_;
    int span_minutes_ = 15;
};

// The colour of a mark for a call of `category_code` (1 routine .. 4 distress).
QColor category_colour(int category_code);

}  // namespace navlo::monitor
