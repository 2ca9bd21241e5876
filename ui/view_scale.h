#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// A window drawn larger or smaller as a whole. The twips stay the geometry of every rule; each
// window has one scale in its twips-to-pixel conversion and, when the window is larger than the
// design at that scale (maximised, or resized by hand), an origin that centres the design in it.
// The scale's rules (steps, fit, the remembered file) are values in core/view_scale.h.

namespace qx {

// How twips become pixels for the children of one widget.
struct TwipsMapping {
    double scale = 1;
    QPoint origin;  // only for the window's own children: the centring margin

    int length(int twips) const;
    QPoint point(int x, int y) const;
    // Edges are converted, not sizes, so controls that touch in twips touch in pixels.
    QRect rect(int left, int top, int width, int height) const;
};

// The mapping for a child of `parent`: scale 1 and no origin outside a scaled window.
TwipsMapping twipsMappingFor(const QWidget *parent);
// The scale of the window that `widget` lies in (1 outside a scaled window).
double viewScaleOf(const QWidget *widget);

// The view of one top-level window. It sizes and centres the window on the available area of
// its screen at the largest scale up to the player's zoom that fits there, follows a resize or
// maximise by the window manager with the largest step that fits, and keeps the controls'
// pixels, fonts and the window's minimum size in step with the scale.
class WindowView : public QObject {
    Q_OBJECT
public:
    // The view of the window that `widget` lies in, or nullptr.
    static WindowView *of(const QWidget *widget);
    // The window's view, made on first use (owned by the window).
    static WindowView &attach(QWidget *window);
    ~WindowView() override;

    // The window's inner area at scale 1, in twips: sizes the window and centres it.
    void setDesignTwips(int width, int height);
    QSize designPixels() const;

    double scale() const { return m_scale; }
    QPoint origin() const { return m_origin; }
    // The design's pixels at the present scale, at origin() in the window.
    QSize contentSize() const { return pixelsAt(m_scale); }
    // The player's scale: the window takes it where it fits, else the largest scale that does.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // The largest scale the window can take now: what fits the available area of its screen,
    // or its present size when it is maximised or full screen.
    double largestScale() const;

    // A window of its own that opens with this one and lies beside it (the inventor's board
    // preview): its size in pixels at scale 1, where it grows with this window's scale. The
    // fit, the zoom's limit and the opening place then take the two together, so that both
    // fit the screen at every scale and open in the same place: centred together, the
    // companion at this window's right, or below it where that leaves the larger scale.
    void setCompanion(QSize designPixels);
    // Where the companion goes: true below this window, false at its right.
    bool companionBelow() const { return m_companionBelow; }

Q_SIGNALS:
    // The player made the window another size by hand (not by maximising): the scale it
    // took is the player's new zoom.
    void zoomChosen(double zoom);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowView(QWidget *window);

    bool isFilling() const;  // maximised or full screen
    QRect availableArea() const;
    QMargins frameMargins() const;
    QSize pixelsAt(double scale) const;
    void layoutWindow(bool centre);
    void windowResized(QSize size);
    void checkFrame();
    void apply(double scale, QPoint origin);
    void scaleFont(QWidget *widget);
    void fontChanged(QWidget *widget);

    QWidget *m_window;
    QSize m_designTwips;
    double m_zoom = 1;
    double m_scale = 1;
    QPoint m_origin;
    // The size this view last gave the window, and the scale for it: a resize to that size is
    // the view's own (or a return from maximised), any other is the player's.
    QSize m_requested;
    double m_requestedScale = 1;
    bool m_settingFont = false;
    bool m_frameChecked = false;
    QSize m_companion;
    bool m_companionBelow = true;
    // The largest scale at which this window and its companion fit the room together, the
    // companion below (*below true) or at the right.
    double pairScale(QSize room, const QMargins &frame, bool *below) const;
};

}  // namespace qx
