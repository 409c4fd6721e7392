/*
 * Turns the current document's bookmarks into combo entries and moves the canvas to the one
 * chosen. A canvas change or a programmatic show leads to refresh(), which rebuilds the entries;
 * the buttons and the edit field all end in onGotoBookmark(), which updates the bar and then the
 * canvas. Entry 0 stands for the whole workspace and carries INVALID_ID, the others carry their
 * bookmark's id, and entryOf() leads from an id back to its entry. Signals of the combo are
 * blocked while code changes it, so that these changes do not count as a user's choice.
 */
#include "navigator/qzyvbookmarknavigator.h"

#include "app/tldoctracker.h"
#include "canvas/tlcanvas.h"
#include "navigator/tlsuperdocview.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "uicore/naturalsort.h"
#include "uicore/settingsmanager.h"
#include "uicore/settingsnotifier.h"
#include "uicore/timedconnect.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/qzyvlabel.h"
#include "widgets/qzyvtoolbarlabelspacing.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMap>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kShowToolButtonText = QStringLiteral("Show Tool Button Text");
// A bookmark's navigator setting: listed always, never (anything else: by default).
constexpr int kInclude = 1;
constexpr int kExclude = 2;

QToolButton* stepButton(const char* icon, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(icon)));
    button->setToolTip(tip);
    button->setFixedSize(20, 20);
    // Half of the 20 pixel side, which rounds the button into a circle.
    button->setStyleSheet(QStringLiteral("border-radius: 10px"));
    return button;
}

} // namespace

QZYVBookmarkNavigator::QZYVBookmarkNavigator(TLSuperDocView* view, QWidget* parent)
    : QWidget(parent), current_(TLObject::INVALID_ID)
{
    setObjectName(QStringLiteral("BookmarkNavigator"));
    // Goes before the tracker's connection, because refresh() uses the combo and both buttons
    // without checking them.
    setupUI();
    tracker_ = new TLDocTracker(view, this);
    connect(tracker_, &TLCanvasTracker::currentCanvasChanged, this, &QZYVBookmarkNavigator::refresh);
}

QZYVBookmarkNavigator::~QZYVBookmarkNavigator() = default;

void QZYVBookmarkNavigator::setupUI()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    prev_ = stepButton(qzyvres::Icon::kToolbarPrev, tr("Previous Bookmark"), this);
    prev_->setObjectName(QStringLiteral("PreviousBookmark"));
    connect(prev_, &QToolButton::clicked, this, &QZYVBookmarkNavigator::onPrev);
    row->addWidget(prev_);
    combo_ = new QZYVComboBox(QStringLiteral("slider"), this);
    combo_->setEditable(true);
    combo_->setCompleter(nullptr);
    // Pressing Return must not add the typed text as an entry: it would carry no bookmark id.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    // Typing quickly makes one jump, after the pause.
    ui::core::timedConnect(combo_, &QZYVComboBox::textOrIndexChanged, this,
                           &QZYVBookmarkNavigator::onTextOrIndexChanged, 250);
    row->addWidget(combo_);
    next_ = stepButton(qzyvres::Icon::kToolbarNext, tr("Next Bookmark"), this);
    next_->setObjectName(QStringLiteral("NextBookmark"));
    connect(next_, &QToolButton::clicked, this, &QZYVBookmarkNavigator::onNext);
    row->addWidget(next_);

    auto* column = new QVBoxLayout;
    column->addLayout(row);
    caption_ = new QZYVLabel(QStringLiteral("BookmarkNavigatorToolBarText"), tr("Bookmark Navigator"), this);
    column->addWidget(caption_, 0, Qt::AlignHCenter);
    QZYVApplyToolbarLabelSpacing(column);
    setLayout(column);

    connect(ui::core::SettingsManager::instance()->notifier(), &ui::core::SettingsNotifier::settingChanged, this,
            [this](const QString& key) {
                if (key == kShowToolButtonText)
                    updateToolbarText();
            });
    updateToolbarText();
}

// The test below holds just when the caption is in the wrong state: wanted but hidden, or shown
// but not wanted.
void QZYVBookmarkNavigator::updateToolbarText()
{
    const bool show = ui::core::SettingsManager::instance()->value(kShowToolButtonText, false).toBool();
    // Visibility as asked of the caption itself: the bar may be hidden.
    if (show == caption_->isHidden())
        caption_->setVisible(show);
}

void QZYVBookmarkNavigator::refresh()
{
    // What is skipped here is caught up by showEvent().
    if (!isVisible())
        return;
    // Taken before the rebuild, because showAll() resets current_.
    const TLObjectID remembered = current_;
    const QSignalBlocker blockCombo(combo_);
    combo_->clear();
    const TLDoc* doc = tracker_ ? tracker_->currentDoc() : nullptr;
    const QList<TLBookmarkNode*> bookmarks = doc ? doc->orderedBookmarkNodes() : QList<TLBookmarkNode*>();
    if (bookmarks.isEmpty()) {
        // current_ is kept, so the same bookmark is picked again if a later refresh lists it.
        setEnabled(false);
        return;
    }
    setEnabled(true);

    // A bookmark is listed when it is set to Include, or left at Default and inside no other bookmark.
    QList<TLObjectID> listed;
    QMap<TLObjectID, QString> names;
    // Ids of the objects found in the bookmarks visited so far. It catches a nested bookmark that
    // comes after its container; the removal below catches one that came before. With Inner inside
    // Outer, both at Default, Inner is either skipped or taken out again, and Outer alone is
    // listed.
    QSet<TLObjectID> inside;
    for (const TLBookmarkNode* bookmark : bookmarks) {
        for (const TLObject* object : bookmark->containedObjects()) {
            inside.insert(object->id());
            const auto* nested = dynamic_cast<const TLBookmarkNode*>(object);
            if (nested && nested->navigatorSetting() != kInclude) {
                // `listed` holds the order and `names` the texts of the same ids, so both must
                // change together.
                listed.removeOne(nested->id());
                names.remove(nested->id());
            }
        }
        const int setting = bookmark->navigatorSetting();
        // Include wins even inside another bookmark; Exclude wins even outside.
        const bool list = setting == kInclude || (setting != kExclude && !inside.contains(bookmark->id()));
        if (list && !names.contains(bookmark->id())) {
            listed.append(bookmark->id());
            names.insert(bookmark->id(), bookmark->name());
        }
    }

    // Goes in first, so that row i of `listed` becomes combo entry i + 1.
    combo_->addItem(tr("Show Workspace"), QVariant::fromValue<qulonglong>(TLObject::INVALID_ID));
    const TLSuperDoc* superDoc = doc->parent();
    if (!superDoc || !superDoc->bookmarkDocumentOrder()) {
        // By name, in natural order; equal names by id.
        QStringList sorted = names.values();
        ui::core::naturalSortStringList(sorted);
        QList<TLObjectID> byName;
        QSet<TLObjectID> taken;
        // The names are walked in sorted order and each takes the lowest id not yet taken. If ids
        // 3 and 7 are both called "Roads", the first "Roads" takes 3 and, because 3 is then in
        // `taken`, the second takes 7.
        for (const QString& name : std::as_const(sorted))
            for (auto it = names.cbegin(); it != names.cend(); ++it)
                if (it.value() == name && !taken.contains(it.key())) {
                    byName.append(it.key());
                    taken.insert(it.key());
                    break;
                }
        listed = byName;
    }
    int matched = -1;
    for (int i = 0; i < listed.size(); ++i) {
        // The number shown equals the entry's index. Typing "3" therefore finds "3: " before "30:
        // ", as the search takes the first match.
        combo_->addItem(QString::number(i + 1) + QStringLiteral(": ") + names.value(listed.at(i)),
                        QVariant::fromValue<qulonglong>(listed.at(i)));
        if (listed.at(i) == remembered)
            matched = i + 1;
    }
    {
        QLineEdit* edit = combo_->lineEdit();
        // The line edit is an object of its own, which the blocker on the combo does not cover.
        const QSignalBlocker blockEdit(edit);
        // The remembered bookmark is gone, or the whole workspace was current. The bar falls back
        // to "All", but the canvas keeps its view: a refresh does not zoom.
        if (matched < 0) {
            showAll();
            prev_->setEnabled(false);
            next_->setEnabled(combo_->count() > 1);
        } else {
            combo_->setCurrentIndex(matched);
            prev_->setEnabled(true);
            next_->setEnabled(matched < combo_->count() - 1);
        }
    }
    combo_->recomputeMinimumPopupWidth();
}

void QZYVBookmarkNavigator::showAll()
{
    current_ = TLObject::INVALID_ID;
    if (QLineEdit* edit = combo_->lineEdit()) {
        const QSignalBlocker blockEdit(edit);
        edit->setText(tr("All"));
    }
}

// The id is wrapped as qulonglong, the type stored with the entries, so that the values compare as
// equal. Gives -1 for an id that is not listed.
int QZYVBookmarkNavigator::entryOf(TLObjectID id) const
{
    return combo_->findData(QVariant::fromValue<qulonglong>(id), Qt::UserRole, Qt::MatchExactly);
}

void QZYVBookmarkNavigator::onPrev()
{
    const int at = entryOf(current_);
    // Before "Show Workspace" there is nothing: the whole workspace stays in view.
    const int target = at < 0 ? 1 : std::max(at - 1, 0);
    // Fails for an empty list, and for target 1 when "Show Workspace" is the sole entry.
    if (target < combo_->count())
        onGotoBookmark(combo_->itemData(target).toULongLong());
}

void QZYVBookmarkNavigator::onNext()
{
    const int at = entryOf(current_);
    // With an empty list this is -1, and so is the target, so nothing happens. With four entries,
    // entry 2 leads to 3, and 3 stays at 3.
    const int last = combo_->count() - 1;
    // After the last bookmark there is nothing: it stays in view.
    const int target = at < 0 ? last : std::min(at + 1, last);
    if (target >= 0)
        onGotoBookmark(combo_->itemData(target).toULongLong());
}

void QZYVBookmarkNavigator::onTextOrIndexChanged()
{
    const QString text = combo_->lineEdit() ? combo_->lineEdit()->text() : combo_->currentText();
    const int at = combo_->findText(text, Qt::MatchStartsWith);
    if (at >= 0)
        onGotoBookmark(combo_->itemData(at).toULongLong());
}

void QZYVBookmarkNavigator::onGotoBookmark(unsigned long long id)
{
    const int at = combo_->count() > 0 ? entryOf(id) : -1;
    // An unlisted id changes neither the bar nor the canvas.
    if (at < 0)
        return;
    {
        const QSignalBlocker blockCombo(combo_);
        combo_->setCurrentIndex(at);
    }
    prev_->setEnabled(at != 0);
    next_->setEnabled(at != combo_->count() - 1);
    // Replaces the text "Show Workspace", just set by the index change, with "All".
    if (at == 0)
        showAll();
    // Set even when there is no canvas to move, so the bar and its buttons stay in step.
    current_ = id;
    TLCanvas* canvas = tracker_ ? tracker_->currentCanvas() : nullptr;
    if (!canvas)
        return;
    if (id == TLObject::INVALID_ID) {
        canvas->zoomToExtents();
    } else {
        canvas->zoomToObject(id, 230);
        canvas->selectObject(id);
    }
}

void QZYVBookmarkNavigator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window, and
    // need no new list. The widget already counts as visible here, so refresh() does not turn
    // back.
    if (!event->spontaneous())
        refresh();
}

#include "moc_qzyvbookmarknavigator.cpp"
