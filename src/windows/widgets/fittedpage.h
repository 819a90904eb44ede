#pragma once

#include <QPixmap>
#include <QWidget>

class PictureBox;
class ReportPage;

// A report page shown whole in the room there is: scaled down to fit (never
// up), centred, its picture under its labels, and the labels drawn by the
// same painter as on paper, so that the screen shows what the paper will
// have, marks above the letters included, which a label's own box clips.
// The page and its labels keep their design-page pixels; only the view is
// scaled. Call update() when the page or its labels change.
class FittedPage : public QWidget
{
public:
    FittedPage(const ReportPage *page, const PictureBox *picture, QWidget *parent = nullptr);

    // The page's box in this widget's pixels, and the scale it is drawn at.
    QRectF pageRect() const;
    double scale() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const ReportPage *m_page;
    const PictureBox *m_picture;
    QPixmap m_scaled; // the picture at the size it was last shown
    qint64 m_scaledFrom = 0;
};
