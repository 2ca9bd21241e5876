#pragma once

#include "core/shared_state.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

// The control kit: the screens are laid out in twips (15 twips = 1 pixel at 96 dpi) and their
// rules move controls in twips at run time, so every control keeps its geometry in twips
// exactly and derives its pixels from it in one place: its window's view scale (1 unless the
// window is zoomed or fitted to a small screen, ui/view_scale.h).

namespace qx {

struct TwipsMapping;

constexpr int kTwipsPerPixel = 15;
inline int twipsToPixels(int twips) { return (twips + (twips >= 0 ? 7 : -7)) / kTwipsPerPixel; }
QColor toQColor(Long colour);

// A top-level window whose inner area is given in twips, centred on the available area of its
// screen and drawn at the largest scale up to the player's zoom that fits there.
void setWindowTwipsSize(QWidget *window, int width, int height);

// Base of every control: twips geometry, and mouse events reported in the control's own twips
// as the screens' handlers expect them (button, position).
class Control : public QWidget {
    Q_OBJECT
public:
    explicit Control(QWidget *parent);

    void setTwipsGeometry(int left, int top, int width, int height);
    int left() const { return m_left; }
    int top() const { return m_top; }
    int twipsWidth() const { return m_width; }
    int twipsHeight() const { return m_height; }
    void setLeft(int left) { setTwipsGeometry(left, m_top, m_width, m_height); }
    void setTop(int top) { setTwipsGeometry(m_left, top, m_width, m_height); }
    void setTwipsWidth(int width) { setTwipsGeometry(m_left, m_top, width, m_height); }
    void setTwipsHeight(int height) { setTwipsGeometry(m_left, m_top, m_width, height); }
    // Places the control again after its window's view scale changed.
    void applyViewScale();
    // A point given in the control's own twips (as the mouse signals report it), in the
    // control's pixels: for hit tests against rect() and for mapToGlobal().
    QPoint twipsToLocal(int x, int y) const;

Q_SIGNALS:
    void mouseDown(Qt::MouseButton button, int x, int y);
    void mouseMove(Qt::MouseButtons buttons, int x, int y);
    void mouseUp(Qt::MouseButton button, int x, int y);
    // A left-button press and release on the control.
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_leftPressed = false;
};

// A caption label: "&" underlines the next letter ("&&" shows "&"), text wraps at words.
// Transparent labels show what is behind them; opaque ones fill with their back colour.
class Label : public Control {
    Q_OBJECT
public:
    explicit Label(QWidget *parent, const QString &caption = QString());

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    Long ink() const { return m_ink; }
    void setInk(Long colour);
    Long backColor() const { return m_back; }
    void setBackColor(Long colour);
    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    void setWordWrap(bool wrap);
    // A one-line caption wider than the label is drawn in a smaller size until it fits: the
    // free fonts that stand in for the design's fonts run wider than the design's.
    void setShrinkToFit(bool shrink);

Q_SIGNALS:
    // The caption changed (the screens react to some captions changing).
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Draws the caption (ink, font, alignment, the disabled look) in the label's own
    // coordinates; what it draws is kept as an image until invalidateCaption().
    virtual void drawCaption(QPainter &painter);
    // Anything drawCaption depends on changed: the next paint draws the caption anew.
    void invalidateCaption();

private:
    int textFlags() const;
    const QPixmap &captionImage();
    struct DrawnCaption;
    void fitCaption(int flags);

    QString m_caption;
    Long m_ink = 0;
    Long m_back = rgb(255, 255, 255);
    bool m_transparent = false;
    bool m_wordWrap = true;
    bool m_shrinkToFit = false;
    // The caption as last drawn, over a transparent background. The accent drift repaints the
    // bars ten times a second with their captions unchanged; laying the text out again on
    // each paint cost a quarter of the drift. The image's size is checked on every paint, so
    // a new size or scale draws it again. Besides the image: the ground beneath it, the
    // outline that ground calls for, the window's view scale.
    struct DrawnCaption {
        QPixmap image;
        std::optional<QColor> ground;
        std::optional<QColor> outline;
        double scale = 1;
    };
    DrawnCaption m_drawn;
    bool m_captionDrawn = false;
    // The one-line caption fitted to the width: the font made smaller, and the text elided at
    // the smallest size when even that is too wide. Measured once per caption, font and width.
    QFont m_fitted;
    QString m_fittedText;
    int m_fittedWidth = -1;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
};

// A rectangle, rounded rectangle, square, circle or oval with a fill and a border.
// Shapes and lines let the mouse through to what lies beneath, as the screens expect.
class Shape : public Control {
    Q_OBJECT
public:
    enum Kind { Rectangle, Square, Oval, Circle, RoundedRectangle, RoundedSquare };
    explicit Shape(QWidget *parent, Kind kind = Rectangle);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    Long fillColor() const { return m_fill; }
    void setFillColor(Long colour);
    bool isFilled() const { return m_filled; }
    void setFilled(bool filled);  // false: the fill is transparent
    Long borderColor() const { return m_border; }
    void setBorderColor(Long colour);
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int pixels);  // 0: no border

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawShape(QPainter &painter, const QBrush &fill);

    Kind m_kind;
    Long m_fill = rgb(255, 255, 255);
    Long m_border = 0;
    bool m_filled = true;
    int m_borderWidth = 1;
};

// The area a flat-capped pen of `width` covers along a horizontal or vertical segment of some
// length, which filling sets to the same pixels as stroking (at any device pixel ratio), at a
// fraction of the cost; std::nullopt for a slanted segment or a point.
std::optional<QRectF> straightStroke(const QLine &segment, qreal width);

// A straight line between two points given in the parent's twips.
class Line : public Control {
    Q_OBJECT
public:
    explicit Line(QWidget *parent);

    void setPoints(int x1, int y1, int x2, int y2);
    int x1() const { return m_x1; }
    int y1() const { return m_y1; }
    int x2() const { return m_x2; }
    int y2() const { return m_y2; }
    void setX2(int x2) { setPoints(m_x1, m_y1, x2, m_y2); }
    Long color() const { return m_colour; }
    void setColor(Long colour);
    void setLineWidth(int pixels);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The segment's ends in the control's pixels, at the window's view scale.
    QLine segment(const TwipsMapping &mapping) const;
    QRect segmentRect() const;  // what the pen covers, in the control's pixels

    int m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    Long m_colour = 0;
    int m_lineWidth = 1;
};

// A borderless container that clips its children, with an optional back colour.
class Frame : public Control {
    Q_OBJECT
public:
    explicit Frame(QWidget *parent);

    Long backColor() const { return m_back; }
    void setBackColor(Long colour);
    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool transparent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Long m_back = rgb(255, 255, 255);
    bool m_transparent = false;
};

// A picture stretched over its whole area.
class Picture : public Control {
    Q_OBJECT
public:
    explicit Picture(QWidget *parent);

    const QPixmap &picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QPixmap &scaledPicture();

    QPixmap m_picture;
    QPixmap m_scaled;  // m_picture at the control's size in device pixels
};

}  // namespace qx
