#include "ui/accessibility.h"

#include "core/platform.h"
#include "core/spoken.h"
#include "ui/controls.h"
#include "ui/line_edit_accessible.h"
#include "ui/screen.h"
#include "ui/symbol_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace qx {

namespace {

const char *const kRoleProperty = "qxAccessibleRole";
// The object of a window that says its announcements.
const char *const kAnnouncerName = "qxAnnouncer";
// Set on a window once its player moved the focus with Tab: from then on the focused
// label-button shows its mark and Space presses it. A player who only clicks and types letters
// sees the screens and hears Space do nothing, as before.
const char *const kKeyboardCuesProperty = "qxKeyboardCues";
// The key that presses a control, as a screen reader tells it.
const char *const kShortcutProperty = "qxShortcut";
// Whether a choice among several (a design square) is the one chosen.
const char *const kChosenProperty = "qxChosen";

bool keyboardCues(const QWidget *widget)
{
    return widget->window()->property(kKeyboardCuesProperty).toBool();
}

// What ties a label-button to the labels that show its caption and its check mark.
class ButtonLink : public QObject {
public:
    ButtonLink(Control *button, Label *caption, Label *mark) : QObject(button), caption(caption), mark(mark)
    {
        setObjectName(QLatin1String(kName));
    }
    static constexpr const char *kName = "qxButtonLink";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                static_cast<QWidget *>(watched)->window()->setProperty(kKeyboardCuesProperty, true);
        }
        return false;
    }

public:
    QPointer<Label> caption;
    QPointer<Label> mark;
};

ButtonLink *linkOf(const QWidget *widget)
{
    // Found by its name: the link is a plain object without a meta-object of its own.
    return static_cast<ButtonLink *>(
        widget->findChild<QObject *>(QLatin1String(ButtonLink::kName), Qt::FindDirectChildrenOnly));
}

bool isScreen(const QWidget *widget)
{
    return qobject_cast<const Screen *>(widget) != nullptr;
}

// Where a control is on its window, which a frame's children are read by too.
QPoint placeOnWindow(const QWidget *widget)
{
    return widget->mapTo(widget->window(), QPoint(0, 0));
}

// The widgets that stand for a widget's children in the tree, in the order they are shown:
// row by row from the top, left to right in a row, as a sighted player reads the screen (the
// creation order put the settings' hard score, option 2, above infinite score, which is shown
// above it). Decoration is left out; a pass-through frame's children take the frame's place
// as one block in their own order (the digits that cover the first row of keys stay
// together, before the keys they cover).
QList<QWidget *> treeChildren(const QWidget *widget)
{
    QList<QWidget *> children;
    for (QObject *object : widget->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child && !child->isWindow() && accessibleRole(child) != AccessibleRole::Decoration)
            children += child;
    }
    const auto passThrough = [](const QWidget *w) { return accessibleRole(w) == AccessibleRole::PassThrough; };
    std::stable_sort(children.begin(), children.end(), [&](const QWidget *a, const QWidget *b) {
        const QPoint pa = placeOnWindow(a), pb = placeOnWindow(b);
        if (pa.y() != pb.y())
            return pa.y() < pb.y();
        if (pa.x() != pb.x())
            return pa.x() < pb.x();
        return passThrough(a) && !passThrough(b);
    });
    QList<QWidget *> tree;
    for (QWidget *child : children) {
        if (passThrough(child))
            tree += treeChildren(child);
        else
            tree += child;
    }
    return tree;
}

// A window's announcer: a notification in the window's tree whose name is the last message.
// Screen readers present a notification when it is shown, whichever control has the focus.
class Announcer : public QObject {
public:
    explicit Announcer(QWidget *window) : QObject(window) { setObjectName(QLatin1String(kAnnouncerName)); }
    QString message;
};

Announcer *announcerOf(const QWidget *window)
{
    return static_cast<Announcer *>(
        window->findChild<QObject *>(QLatin1String(kAnnouncerName), Qt::FindDirectChildrenOnly));
}

// The tree's children of a widget: its widgets, then the window's announcer if it has one.
QList<QObject *> treeNodes(const QWidget *widget)
{
    QList<QObject *> nodes;
    for (QWidget *child : treeChildren(widget))
        nodes << child;
    if (widget->isWindow()) {
        if (Announcer *announcer = announcerOf(widget))
            nodes << announcer;
    }
    return nodes;
}

class AnnouncerAccessible : public QAccessibleObject {
public:
    explicit AnnouncerAccessible(Announcer *announcer) : QAccessibleObject(announcer) {}
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(object()->parent()); }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<Announcer *>(object())->message : QString();
    }
    QRect rect() const override
    {
        auto *window = static_cast<QWidget *>(object()->parent());
        return QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    }
};

QWidget *treeParent(const QWidget *widget)
{
    QWidget *parent = widget->parentWidget();
    while (parent && !parent->isWindow() && accessibleRole(parent) == AccessibleRole::PassThrough)
        parent = parent->parentWidget();
    return parent;
}

QAccessible::Role qtRole(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Text:
        return QAccessible::StaticText;
    case AccessibleRole::Button:
        return QAccessible::Button;
    case AccessibleRole::CheckBox:
        return QAccessible::CheckBox;
    case AccessibleRole::Choice:
        return QAccessible::RadioButton;
    case AccessibleRole::Group:
        return QAccessible::Grouping;
    default:
        return QAccessible::Client;
    }
}

// The accessible side of one of our controls or screens.
class ControlAccessible : public QAccessibleWidget {
public:
    explicit ControlAccessible(QWidget *widget) : QAccessibleWidget(widget) {}

    // Read live: Qt keeps an interface for the object's lifetime, and a label becomes a text
    // when it gets a caption, or a button when its screen says so after the first query.
    AccessibleRole kind() const { return accessibleRole(widget()); }
    QAccessible::Role role() const override { return isScreen(widget()) ? QAccessible::Window : qtRole(kind()); }
    bool isLeaf() const { return kind() == AccessibleRole::Text || isButton(); }
    bool isButton() const
    {
        return kind() == AccessibleRole::Button || kind() == AccessibleRole::CheckBox || kind() == AccessibleRole::Choice;
    }

    QAccessibleInterface *parent() const override
    {
        if (widget()->isWindow())
            return QAccessibleWidget::parent();
        return QAccessible::queryAccessibleInterface(treeParent(widget()));
    }
    int childCount() const override { return isLeaf() ? 0 : int(treeNodes(widget()).size()); }
    QAccessibleInterface *child(int index) const override
    {
        if (isLeaf())
            return nullptr;
        const QList<QObject *> children = treeNodes(widget());
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (isLeaf() || !child)
            return -1;
        return int(treeNodes(widget()).indexOf(child->object()));
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return spokenText(name(), english());
        if (t == QAccessible::Description) {
            // Said after the name: a description that only repeats it is left out.
            const QString said = spokenText(description(), english());
            return said.compare(text(QAccessible::Name), Qt::CaseInsensitive) == 0 ? QString() : said;
        }
        if (t == QAccessible::Accelerator)
            return widget()->property(kShortcutProperty).toString();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (kind() == AccessibleRole::CheckBox) {
            s.checkable = true;
            const ButtonLink *link = linkOf(widget());
            s.checked = link && link->mark && !link->mark->caption().isEmpty();
        }
        if (kind() == AccessibleRole::Choice) {
            s.checkable = true;
            s.checked = widget()->property(kChosenProperty).toBool();
        }
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (isButton())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &action) override
    {
        auto *control = qobject_cast<Control *>(widget());
        const auto *screen = control ? qobject_cast<const Screen *>(control->window()) : nullptr;
        if (isButton() && action == pressAction() && control && control->isVisible() && control->isEnabled()
            && (!screen || screen->acceptsInput())) {
            pressControl(control);
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        const QString shortcut = widget()->property(kShortcutProperty).toString();
        if (isButton() && action == pressAction() && !shortcut.isEmpty())
            return {shortcut};
        return {};
    }

private:
    bool english() const
    {
        const auto *screen = qobject_cast<const Screen *>(widget()->window());
        return screen && const_cast<Screen *>(screen)->state().gEnglish;
    }

    // The own description, else the tooltip, else the tooltip of the caption label that a
    // button is named by (the settings' check rows carry their tooltips on their titles).
    QString description() const
    {
        const QWidget *w = widget();
        if (!w->accessibleDescription().isEmpty())
            return w->accessibleDescription();
        if (const auto *screen = qobject_cast<const Screen *>(w))
            return screenPurpose(screen->id(), english());
        if (!w->toolTip().trimmed().isEmpty())
            return w->toolTip().trimmed();
        const ButtonLink *link = linkOf(w);
        if (link && link->caption && link->caption != w)
            return link->caption->toolTip().trimmed();
        return {};
    }

    QString name() const
    {
        const QWidget *w = widget();
        if (!w->accessibleName().isEmpty())
            return w->accessibleName();
        if (w->isWindow())  // the start-up screen has an empty title
            return w->windowTitle().isEmpty() ? QStringLiteral("Quorvix") : w->windowTitle();
        const ButtonLink *link = linkOf(w);
        // A button without a caption label is said by its tooltip: its caption is a sign.
        if (link && !link->caption && !w->toolTip().trimmed().isEmpty())
            return w->toolTip().trimmed();
        if (link && link->caption) {
            // A painted symbol (a speaker, an arrow) is said by its tooltip.
            if (qobject_cast<const SymbolLabel *>(link->caption.data()))
                return link->caption->toolTip().trimmed();
            return spokenCaption(link->caption->caption());
        }
        if (const auto *label = qobject_cast<const Label *>(w); label && !label->caption().isEmpty())
            return spokenCaption(label->caption());
        return w->toolTip().trimmed();
    }
};

QAccessibleInterface *controlFactory(const QString &, QObject *object)
{
    if (object && !object->isWidgetType() && object->objectName() == QLatin1String(kAnnouncerName))
        return new AnnouncerAccessible(static_cast<Announcer *>(object));
    if (QAccessibleInterface *box = lineEditAccessible(object))
        return box;
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || (!qobject_cast<Control *>(widget) && !isScreen(widget)))
        return nullptr;
    return new ControlAccessible(widget);
}

void sendEvent(QObject *object, QAccessible::Event type)
{
    // Without a screen reader nothing listens; captions change hundreds of times a second
    // while the score counts.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(object, type);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

void installAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(controlFactory);
}

void setAccessibleRole(QWidget *widget, AccessibleRole role)
{
    widget->setProperty(kRoleProperty, int(role));
}

AccessibleRole accessibleRole(const QWidget *widget)
{
    const auto role = AccessibleRole(widget->property(kRoleProperty).toInt());
    if (role != AccessibleRole::Auto)
        return role;
    if (const auto *label = qobject_cast<const Label *>(widget))
        return label->caption().isEmpty() ? AccessibleRole::Decoration : AccessibleRole::Text;
    if (qobject_cast<const Frame *>(widget))
        return AccessibleRole::PassThrough;
    if (qobject_cast<const Control *>(widget))
        return AccessibleRole::Decoration;
    return AccessibleRole::Auto;
}

static void linkButton(Control *button, Label *caption, Label *mark, const QString &name, AccessibleRole role)
{
    setAccessibleRole(button, role);
    button->setFocusPolicy(Qt::TabFocus);
    if (!name.isEmpty())
        button->setAccessibleName(name);
    button->installEventFilter(new ButtonLink(button, caption, mark));
    if (caption && caption != button) {
        setAccessibleRole(caption, AccessibleRole::Decoration);
        QObject::connect(caption, &Label::changed, button, [button] { accessibleNameChanged(button); });
    }
    if (mark) {
        if (mark != button)
            setAccessibleRole(mark, AccessibleRole::Decoration);
        QObject::connect(mark, &Label::changed, button, [button] {
            QAccessible::State changed;
            changed.checked = true;
            QAccessibleStateChangeEvent event(button, changed);
            QAccessible::updateAccessibility(&event);
        });
    }
}

void makeAccessibleButton(Control *button, Label *caption, const QString &name)
{
    linkButton(button, caption, nullptr, name, AccessibleRole::Button);
}

void makeAccessibleCheck(Control *button, Label *caption, Label *mark)
{
    linkButton(button, caption, mark, QString(), AccessibleRole::CheckBox);
}

void makeAccessibleChoice(Control *button, Label *caption)
{
    linkButton(button, caption, nullptr, QString(), AccessibleRole::Choice);
}

void setAccessibleChosen(QWidget *choice, bool chosen)
{
    if (choice->property(kChosenProperty).toBool() == chosen)
        return;
    choice->setProperty(kChosenProperty, chosen);
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(choice, changed);
    QAccessible::updateAccessibility(&event);
}

void setAccessibleShortcut(QWidget *control, const QString &key)
{
    control->setProperty(kShortcutProperty, key);
}

void pressControl(Control *control)
{
    const QPoint centre = control->rect().center() * kTwipsPerPixel;
    Q_EMIT control->mouseDown(Qt::LeftButton, centre.x(), centre.y());
    Q_EMIT control->mouseUp(Qt::LeftButton, centre.x(), centre.y());
    Q_EMIT control->clicked();
}

// The focused label-button, when keys may press it: from the first key for a player with a
// screen reader (who hears which button has the focus), once Tab was used for everyone else
// (before that nothing shows which one has it, and the screens always ignored these keys).
static Control *pressableFocus(QWidget *focused)
{
    auto *control = qobject_cast<Control *>(focused);
    if (!control || !(QAccessible::isActive() || keyboardCues(control)))
        return nullptr;
    const AccessibleRole role = accessibleRole(control);
    const bool button = role == AccessibleRole::Button || role == AccessibleRole::CheckBox || role == AccessibleRole::Choice;
    return button ? control : nullptr;
}

bool pressFocusedButton(QWidget *focused, const QKeyEvent *key)
{
    if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier)
        return false;
    Control *control = pressableFocus(focused);
    if (control)
        pressControl(control);
    return control != nullptr;
}

bool enterPressesFocusedButton(QWidget *focused, const QKeyEvent *key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    Control *control = pressableFocus(focused);
    if (control)
        pressControl(control);
    return control != nullptr;
}

void announce(QWidget *window, const QString &message)
{
    if (message.isEmpty())
        return;
    Announcer *announcer = announcerOf(window);
    if (!announcer) {
        announcer = new Announcer(window);
        sendEvent(announcer, QAccessible::ObjectCreated);
    }
    auto *screen = qobject_cast<Screen *>(window);
    const bool english = screen && screen->state().gEnglish;
    announcer->message = spokenText(message, english);
    // The same words for a player without a screen reader, when the speech setting is on.
    if (screen)
        screen->platform().speak(announcer->message, english);
    // Shown again for every message: Orca speaks a notification that is shown. A change of
    // name or description is no use with Qt 6.4, whose AT-SPI bridge sends the object
    // instead of the new text with it, which Orca 43 cannot speak.
    sendEvent(announcer, QAccessible::NameChanged);
    sendEvent(announcer, QAccessible::ObjectShow);
}

void announceRefusal(QWidget *box, const QString &why)
{
    const auto *line = qobject_cast<const QLineEdit *>(box);
    const QString said = why + QLatin1Char('\n') + (line ? line->text() : QString());
    if (box->property("qxRefusalSaid").toString() == said)
        return;
    box->setProperty("qxRefusalSaid", said);
    announce(box->window(), why);
}

void announceRefusedTyping(QLineEdit *box, const QString &kept)
{
    auto *screen = qobject_cast<Screen *>(box->window());
    const bool english = screen && screen->state().gEnglish;
    if (kept.isEmpty()) {
        announceRefusal(box, english ? QStringLiteral("that sign is not used") : QStringLiteral("ese signo no se usa"));
        return;
    }
    const bool typesALetter = std::any_of(kept.begin(), kept.end(), [](QChar c) { return c.isPrint(); });
    if (typesALetter && box->text().size() >= box->maxLength() && !box->hasSelectedText())
        announceRefusal(box, (english ? QStringLiteral("%1 letters at most") : QStringLiteral("%1 letras como máximo"))
                                 .arg(box->maxLength()));
}

void nameInputsByToolTip(QWidget *screen)
{
    for (QWidget *child : screen->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!qobject_cast<Control *>(child) && !child->isWindow() && child->accessibleName().isEmpty()
            && !child->toolTip().trimmed().isEmpty()) {
            child->setAccessibleName(child->toolTip().trimmed());
            // Qt gives the tooltip, blanks and all, as the description, and a reader said the
            // name twice ("Frase a jugar", then "' Frase a jugar '"); the same words as the
            // name are left out.
            if (child->accessibleDescription().isEmpty())
                child->setAccessibleDescription(child->accessibleName());
        }
    }
}

void accessibleNameChanged(QWidget *widget)
{
    sendEvent(widget, QAccessible::NameChanged);
}

void paintFocusMark(QPainter &painter, const QWidget *widget)
{
    if (!widget->hasFocus() || !keyboardCues(widget))
        return;
    // Light under a dotted dark line, so that the mark shows on every colour of the screens.
    const QRect mark = widget->rect().adjusted(1, 1, -2, -2);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(mark);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(mark);
    painter.restore();
}

}  // namespace qx
