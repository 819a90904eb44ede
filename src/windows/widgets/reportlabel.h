#pragma once

#include "report/textmetrics.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

// A text label on a report page that sizes itself to its text on one line (an
// empty text is measured as one blank), or to its text as fitted.
// When its text or font changes it keeps its right edge if its effective
// alignment is right, and its left edge otherwise, so a right-to-left item
// grows to the left; each line stands against the edge it keeps.
class ReportLabel : public QWidget
{
    Q_OBJECT

public:
    explicit ReportLabel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    // One line, in the label's font.
    void setText(const QString &text);
    QFont labelFont() const { return m_font; }
    void setLabelFont(const QFont &font);
    // Shows the text as fitted to its field: in `font` (the label's own or
    // smaller), on its `lines`, each `lineStep` pixels below the one
    // before, the first `shift` pixels below the label's top so that a
    // smaller font keeps the line's baseline. The label's text and font
    // stay; a new text or font shows unfitted until fitted again.
    void setFitting(const QFont &font, const QStringList &lines, int lineStep, int shift);
    bool isFitted() const { return m_fitted; }
    // The font and lines as shown, and each line's box in the coordinates
    // of the label's parent.
    QFont shownFont() const { return m_fitted ? m_shownFont : m_font; }
    QStringList lines() const { return m_fitted ? m_lines : QStringList{m_text}; }
    QList<QRect> lineBoxes() const;
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    BidiMode bidiMode() const { return m_bidi; }
    void setBidiMode(BidiMode mode);
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment);
    // Transparent unless a background colour is given.
    QColor background() const { return m_background; }
    void setBackground(const QColor &color);

    bool keepsRightEdge() const;
    bool readsRightToLeft() const { return m_bidi != BidiMode::LeftToRight; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fit();

    QString m_text;
    QFont m_font;
    bool m_fitted = false;
    QFont m_shownFont;
    QStringList m_lines;
    int m_lineStep = 0;
    int m_shift = 0;
    QColor m_color = Qt::black;
    QColor m_background;
    BidiMode m_bidi = BidiMode::LeftToRight;
    TextAlignment m_alignment = TextAlignment::Left;
};
