/*
 * Places docks in a QMainWindow and mirrors the outcome in its own list of dock areas. A placing
 * call registers the dock, raises placing_, lets Qt lay it out and ends in finishAdding(), which
 * records the area, shows the dock and announces it. Moves by the user arrive through
 * QDockWidget's signals instead, and the handlers ignore those signals while placing_ is set.
 * Restoring a state lets Qt move everything first and then fits the areas to the result. A
 * perspective is such a state kept under a name.
 */
#include "docking/cdockmanager.h"

#include "docking/cdockareawidget.h"
#include "docking/cdockwidget.h"

#include <QDataStream>
#include <QIODevice>
#include <QSet>
#include <QSettings>

namespace ads {

namespace {

constexpr quint32 kStateMagic = 0x5a44534b; // "ZDSK"
// restoreState() accepts this value alone; it has to change whenever the fields written by
// saveState() do, or old states would be misread.
constexpr quint16 kStateFormat = 1;

// Reduces a combination of bits to one side, tried in the order left, right, top, bottom: Left and
// Top together (0x05) give Left. The centre or no bit gives NoDockWidgetArea, which callers take
// as "floating".
DockWidgetArea firstSide(DockWidgetArea area)
{
    for (DockWidgetArea side : {LeftDockWidgetArea, RightDockWidgetArea, TopDockWidgetArea, BottomDockWidgetArea}) {
        if (area & side)
            return side;
    }
    return NoDockWidgetArea;
}

// The side bits have the values of Qt's dock areas.
Qt::DockWidgetArea toQt(DockWidgetArea side)
{
    return Qt::DockWidgetArea(int(side));
}

} // namespace

CDockManager::CDockManager(QWidget* parent) : QMainWindow(parent)
{
    // An embedded window: a plain child widget of whatever holds it.
    setWindowFlags(Qt::Widget);
    // Lets pointers to docks travel through queued signals and QVariant.
    qRegisterMetaType<ads::CDockWidget*>();
    setObjectName(QStringLiteral("DockManager"));
    setDockNestingEnabled(true);
    // This call replaces the whole set of options, so nesting must be named again or the line
    // above would be undone.
    setDockOptions(AnimatedDocks | AllowTabbedDocks | AllowNestedDocks);
}

CDockManager::~CDockManager()
{
    // The docks die with the widget tree after this object's members are gone: detach them first.
    for (const auto& dock : std::as_const(docks_)) {
        if (dock) {
            dock->setDockManager(nullptr);
            dock->setDockArea(nullptr);
        }
    }
    // Removed docks are no longer in docks_ but still point to this manager, and lastSide_ is
    // where they are found. Its keys are used without a check, so a dock must be taken out by
    // forgetDockWidget() before it is destroyed.
    for (auto it = lastSide_.constBegin(); it != lastSide_.constEnd(); ++it) {
        if (it.key()->dockManager() == this)
            it.key()->setDockManager(nullptr);
    }
}

bool CDockManager::isRegistered(CDockWidget* dock) const
{
    return dock && docks_.contains(dock);
}

// May be called again for a dock that is already registered: the list takes it once, and the
// unique connections keep each slot from running twice per signal.
void CDockManager::registerDock(CDockWidget* dock)
{
    if (!isRegistered(dock))
        docks_.append(dock);
    dock->setDockManager(this);
    connect(dock, &QDockWidget::dockLocationChanged, this, &CDockManager::dockLocationChangedSlot,
            Qt::UniqueConnection);
    connect(dock, &QDockWidget::topLevelChanged, this, &CDockManager::topLevelChangedSlot, Qt::UniqueConnection);
}

// Drops the dock from the list, the remembered sides and its area, without touching Qt's layout.
// Unlike removeDockWidget(), it leaves no side to return to.
void CDockManager::forgetDockWidget(CDockWidget* dock)
{
    docks_.removeAll(dock);
    lastSide_.remove(dock);
    moveToArea(dock, nullptr);
}

// The common end of the placing calls, which have set placing_ before. The area is recorded before
// the flag falls, and the signal comes last, so listeners find the dock placed and shown.
CDockAreaWidget* CDockManager::finishAdding(CDockWidget* dock, CDockAreaWidget* area)
{
    moveToArea(dock, area);
    placing_ = false;
    open(dock);
    Q_EMIT dockWidgetAdded(dock);
    return area;
}

// The manager owns the area, and the pointer stays valid as the list grows, since only the owning
// pointers move. An area is erased only when a dock leaves it empty, so a new one must be given a
// dock at once.
CDockAreaWidget* CDockManager::newArea(DockWidgetArea area, bool floating)
{
    areas_.push_back(std::make_unique<CDockAreaWidget>(this, area, floating));
    return areas_.back().get();
}

// Keeps the areas' member lists, the dock's own area pointer and lastSide_ in step; a null area
// takes the dock out of its present one.
void CDockManager::moveToArea(CDockWidget* dock, CDockAreaWidget* area)
{
    CDockAreaWidget* old = dock->dockAreaWidget();
    if (old == area)
        return;
    if (old)
        old->removeDock(dock);
    // A side area records its side and a floating one records none, so a reinserted dock will
    // float. Moving to the centre or to no area leaves the remembered side alone.
    if (area) {
        area->addDock(dock);
        if (!area->isFloating() && firstSide(area->dockWidgetArea()) != NoDockWidgetArea)
            lastSide_[dock] = area->dockWidgetArea();
        else if (area->isFloating())
            lastSide_[dock] = NoDockWidgetArea;
    }
    dock->setDockArea(area);
    // Closed docks still count as members, so an area is deleted only when no dock at all is left.
    // Pointers to the old area may be invalid after this call.
    if (old && old->dockWidgets().isEmpty()) {
        std::erase_if(areas_, [old](const std::unique_ptr<CDockAreaWidget>& a) { return a.get() == old; });
    }
}

void CDockManager::open(CDockWidget* dock)
{
    // Calls QDockWidget's version by name, past any override in CDockWidget.
    dock->QDockWidget::setVisible(true);
    dock->updateViewState();
}

// Chooses among three ways: the centre with a target area of this manager means a tab in that
// area, no side at all means floating, and a side means a place of its own, next to the target if
// one is usable.
CDockAreaWidget* CDockManager::addDockWidget(DockWidgetArea area, CDockWidget* dock, CDockAreaWidget* target)
{
    if (!dock)
        return nullptr;
    if (target && target->dockManager() == this && area == CenterDockWidgetArea)
        return addDockWidgetTabToArea(dock, target);
    const DockWidgetArea side = firstSide(area);
    if (side == NoDockWidgetArea)
        return addDockWidgetFloating(dock);

    registerDock(dock);
    // Set before setFloating(), whose signal would otherwise be handled as a move by the user.
    placing_ = true;
    if (dock->isFloating())
        dock->setFloating(false);
    // Splitting needs a dock that is open and in the layout to split from; the target's first such
    // member serves.
    CDockWidget* anchor = nullptr;
    if (target && target->dockManager() == this && !target->isFloating()) {
        for (CDockWidget* d : target->dockWidgets()) {
            if (d != dock && !d->isClosed() && QMainWindow::dockWidgetArea(d) != Qt::NoDockWidgetArea) {
                anchor = d;
                break;
            }
        }
    }
    DockWidgetArea placedSide = side;
    // With an anchor, the new dock goes to the anchor's side and the requested side only sets the
    // direction of the split. Bottom with an anchor on the left stays on the left, below the
    // anchor.
    if (anchor) {
        placedSide = anchor->dockWidgetArea();
        QMainWindow::addDockWidget(toQt(placedSide), dock);
        splitDockWidget(anchor, dock,
                        (side & (LeftDockWidgetArea | RightDockWidgetArea)) ? Qt::Horizontal : Qt::Vertical);
    } else {
        QMainWindow::addDockWidget(toQt(side), dock);
    }
    // A dock placed by a split is not a tab of its neighbour, so it gets a new area.
    return finishAdding(dock, newArea(placedSide, false));
}

CDockAreaWidget* CDockManager::addDockWidgetTab(DockWidgetArea area, CDockWidget* dock)
{
    const DockWidgetArea side = firstSide(area);
    if (side == NoDockWidgetArea)
        return addDockWidgetFloating(dock);
    // Searched from the newest area back, so tabs gather in the latest one on that side.
    for (auto it = areas_.rbegin(); it != areas_.rend(); ++it) {
        CDockAreaWidget* candidate = it->get();
        if (!candidate->isFloating() && candidate->dockWidgetArea() == side) {
            const QList<CDockWidget*> members = candidate->dockWidgets();
            // An area holding just this dock is passed over, as a dock cannot be tabbed with
            // itself.
            if (!members.isEmpty() && !(members.size() == 1 && members.first() == dock))
                return addDockWidgetTabToArea(dock, candidate);
        }
    }
    return addDockWidget(side, dock);
}

CDockAreaWidget* CDockManager::addDockWidgetTabToArea(CDockWidget* dock, CDockAreaWidget* target)
{
    if (!dock)
        return nullptr;
    // A target that cannot take tabs here falls back to a plain placement: on the target's side if
    // it has one, as with another manager's left area, and otherwise on the right.
    if (!target || target->dockManager() != this || target->isFloating()
        || target->dockWidgetArea() == CenterDockWidgetArea)
        return addDockWidget(target && !target->isFloating() && target->dockWidgetArea() != CenterDockWidgetArea
                                 ? target->dockWidgetArea()
                                 : RightDockWidgetArea,
                             dock);
    // Unlike in addDockWidget(), a closed member will do as anchor, as long as Qt has it in the
    // layout.
    CDockWidget* anchor = nullptr;
    for (CDockWidget* d : target->dockWidgets()) {
        if (d != dock && QMainWindow::dockWidgetArea(d) != Qt::NoDockWidgetArea) {
            anchor = d;
            break;
        }
    }
    // No target is passed on, so addDockWidget() cannot lead back here.
    if (!anchor)
        return addDockWidget(target->dockWidgetArea(), dock);

    registerDock(dock);
    placing_ = true;
    if (dock->isFloating())
        dock->setFloating(false);
    // The dock must be in the layout before it can be tabbed onto the anchor.
    QMainWindow::addDockWidget(toQt(target->dockWidgetArea()), dock);
    tabifyDockWidget(anchor, dock);
    return finishAdding(dock, target);
}

CDockAreaWidget* CDockManager::addDockWidgetFloating(CDockWidget* dock)
{
    if (!dock)
        return nullptr;
    registerDock(dock);
    placing_ = true;
    // A floating dock also needs a place in the main window's layout. The right side is given only
    // to a dock that has none; others keep theirs.
    if (QMainWindow::dockWidgetArea(dock) == Qt::NoDockWidgetArea)
        QMainWindow::addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->setFloating(true);
    return finishAdding(dock, newArea(NoDockWidgetArea, true));
}

// Takes a dock out but remembers its side for reinsertDockWidget(). The central dock and docks not
// registered here are ignored.
void CDockManager::removeDockWidget(CDockWidget* dock)
{
    if (!isRegistered(dock) || dock == central_)
        return;
    placing_ = true;
    if (dock->isFloating())
        dock->setFloating(false);
    QMainWindow::removeDockWidget(dock);
    const DockWidgetArea side = lastSide_.value(dock, NoDockWidgetArea);
    moveToArea(dock, nullptr);
    // Written back so that an entry exists in every case: reinsertDockWidget() reads it, and the
    // destructor finds the removed dock through it.
    lastSide_[dock] = side;
    docks_.removeAll(dock);
    // Out of the manager's widget tree, so that restoring a saved state does not bring it back.
    dock->setParent(parentWidget(), Qt::Widget);
    dock->QDockWidget::setVisible(false);
    placing_ = false;
    dock->updateViewState();
    Q_EMIT dockWidgetRemoved(dock);
}

// Returns the dock to its last side as a tab of an area there, or in a new area if there is none
// to join. A dock that last floated, or has no remembered side, floats.
void CDockManager::reinsertDockWidget(CDockWidget* dock)
{
    const DockWidgetArea side = lastSide_.value(dock, NoDockWidgetArea);
    if (side == NoDockWidgetArea)
        addDockWidgetFloating(dock);
    else
        addDockWidgetTab(side, dock);
}

CDockAreaWidget* CDockManager::setCentralWidget(CDockWidget* dock)
{
    if (!dock)
        return nullptr;
    registerDock(dock);
    // The central dock cannot be moved, floated or closed, and the empty title bar widget below
    // hides its title bar.
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setTitleBarWidget(new QWidget(dock));
    QMainWindow::setCentralWidget(dock);
    central_ = dock;
    CDockAreaWidget* area = newArea(CenterDockWidgetArea, false);
    moveToArea(dock, area);
    open(dock);
    Q_EMIT dockWidgetAdded(dock);
    return area;
}

CDockWidget* CDockManager::centralWidget() const
{
    return central_.data();
}

CDockWidget* CDockManager::findDockWidget(const QString& objectName) const
{
    for (const auto& dock : docks_) {
        if (dock && dock->objectName() == objectName)
            return dock.data();
    }
    return nullptr;
}

QMap<QString, CDockWidget*> CDockManager::dockWidgetsMap() const
{
    QMap<QString, CDockWidget*> map;
    for (const auto& dock : docks_) {
        // The first dock of a name wins, as in findDockWidget().
        if (dock && !map.contains(dock->objectName()))
            map.insert(dock->objectName(), dock.data());
    }
    return map;
}

QList<CDockWidget*> CDockManager::dockWidgets() const
{
    QList<CDockWidget*> out;
    for (const auto& dock : docks_) {
        if (dock)
            out.append(dock.data());
    }
    return out;
}

void CDockManager::dockLocationChangedSlot()
{
    // The dock is known only as the signal's sender, so the slot does nothing when called
    // directly.
    if (auto* dock = qobject_cast<CDockWidget*>(sender()))
        onDockLocationChanged(dock);
}

void CDockManager::topLevelChangedSlot(bool floating)
{
    if (auto* dock = qobject_cast<CDockWidget*>(sender()))
        onTopLevelChanged(dock, floating);
}

void CDockManager::onDockLocationChanged(CDockWidget* dock)
{
    // Only a visible, docked move by the user counts; programmed placements record their area
    // themselves.
    if (placing_ || !isRegistered(dock) || dock == central_ || dock->isFloating() || dock->isClosed())
        return;
    const auto side = DockWidgetArea(int(QMainWindow::dockWidgetArea(dock)));
    if (side == NoDockWidgetArea)
        return;
    // Moved by the user: into the tabs of other docks, or into a place of its own.
    const QList<QDockWidget*> siblings = tabifiedDockWidgets(dock);
    // Tabs share an area: the dock joins the first registered sibling whose area is on this side.
    // The cast gives null for other dock widgets, which isRegistered() turns down.
    for (QDockWidget* s : siblings) {
        auto* sibling = qobject_cast<CDockWidget*>(s);
        if (isRegistered(sibling) && sibling->dockAreaWidget() && !sibling->dockAreaWidget()->isFloating()
            && sibling->dockAreaWidget()->dockWidgetArea() == side) {
            moveToArea(dock, sibling->dockAreaWidget());
            return;
        }
    }
    // Without such a sibling, the dock keeps its area only if that is on the same side and no
    // other open dock is in it. If A and B are open in one left area and A is dragged to its own
    // place on the left, A gets a new area; if B is closed, A stays and B can reopen beside it.
    CDockAreaWidget* current = dock->dockAreaWidget();
    bool sharesWithOpenDock = false;
    if (current) {
        for (CDockWidget* other : current->openedDockWidgets())
            sharesWithOpenDock = sharesWithOpenDock || other != dock;
    }
    if (!current || current->isFloating() || current->dockWidgetArea() != side || sharesWithOpenDock)
        moveToArea(dock, newArea(side, false));
}

void CDockManager::onTopLevelChanged(CDockWidget* dock, bool floating)
{
    if (placing_ || !isRegistered(dock) || dock == central_)
        return;
    if (floating)
        moveToArea(dock, newArea(NoDockWidgetArea, true));
    else
        onDockLocationChanged(dock);
}

// Fits the areas to the layout Qt has just restored, keeping existing areas where they still match
// so that closed members stay with them.
void CDockManager::rebuildAreas()
{
    QSet<CDockWidget*> done;
    // Each area may go to one tab group only. If A and B shared an area but now stand apart on the
    // same side, A's group keeps it and B gets a new one.
    QSet<CDockAreaWidget*> claimed;
    for (CDockWidget* dock : dockWidgets()) {
        if (dock == central_ || done.contains(dock))
            continue;
        done.insert(dock);
        CDockAreaWidget* current = dock->dockAreaWidget();
        if (dock->isFloating()) {
            // Each floating dock has an area to itself. Of two sharing one, the first moves out
            // and the second, now alone, keeps it.
            if (!current || !current->isFloating() || current->dockWidgets().size() > 1)
                moveToArea(dock, newArea(NoDockWidgetArea, true));
            continue;
        }
        const auto side = DockWidgetArea(int(QMainWindow::dockWidgetArea(dock)));
        if (side == NoDockWidgetArea)
            continue;
        if (dock->isClosed()) {
            // Closed docks keep their area when it is still on their side.
            if (!current || current->isFloating() || current->dockWidgetArea() != side)
                moveToArea(dock, newArea(side, false));
            continue;
        }
        QList<CDockWidget*> group{dock};
        for (QDockWidget* s : tabifiedDockWidgets(dock)) {
            auto* sibling = qobject_cast<CDockWidget*>(s);
            if (isRegistered(sibling) && !done.contains(sibling))
                group.append(sibling);
        }
        CDockAreaWidget* target = nullptr;
        // The group takes over the first unclaimed area that one of its members already has on
        // this side.
        for (CDockWidget* member : group) {
            CDockAreaWidget* a = member->dockAreaWidget();
            if (a && !a->isFloating() && a->dockWidgetArea() == side && !claimed.contains(a)) {
                target = a;
                break;
            }
        }
        if (!target)
            target = newArea(side, false);
        claimed.insert(target);
        for (CDockWidget* member : group) {
            done.insert(member);
            moveToArea(member, target);
        }
    }
}

QByteArray CDockManager::saveState(int version) const
{
    QStringList openNames, closedNames;
    // Docks are recorded by object name, so names must be set and distinct for a state to restore
    // properly.
    for (CDockWidget* dock : dockWidgets())
        (dock->isClosed() ? closedNames : openNames).append(dock->objectName());
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    // The stream format is fixed here and in restoreState(), so that both read the same bytes
    // whatever Qt version runs.
    stream.setVersion(QDataStream::Qt_6_4);
    stream << kStateMagic << kStateFormat << qint32(version) << QMainWindow::saveState(version) << openNames
           << closedNames;
    return out;
}

bool CDockManager::restoreState(const QByteArray& state, int version)
{
    QDataStream stream(state);
    stream.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 format = 0;
    qint32 savedVersion = 0;
    QByteArray windowState;
    QStringList openNames, closedNames;
    stream >> magic >> format >> savedVersion >> windowState >> openNames >> closedNames;
    // Everything is read and checked before any dock is touched, so a cut-off or foreign state, or
    // one of another version, leaves the layout unchanged.
    if (stream.status() != QDataStream::Ok || magic != kStateMagic || format != kStateFormat || savedVersion != version)
        return false;

    // Keeps the signals Qt sends while moving docks from being taken as moves by the user; it must
    // be cleared on each way out.
    placing_ = true;
    if (!QMainWindow::restoreState(windowState, version)) {
        placing_ = false;
        return false;
    }
    // Docks named in neither list keep the visibility Qt gave them. One saved as open is shown
    // only if it has a place; the central dock is tested separately because it is not in Qt's dock
    // layout.
    for (CDockWidget* dock : dockWidgets()) {
        const QString name = dock->objectName();
        if (closedNames.contains(name))
            dock->QDockWidget::setVisible(false);
        else if (openNames.contains(name)
                 && (dock == central_ || dock->isFloating()
                     || QMainWindow::dockWidgetArea(dock) != Qt::NoDockWidgetArea))
            dock->QDockWidget::setVisible(true);
    }
    // Runs after the docks are shown or hidden, because it treats closed and open ones
    // differently.
    rebuildAreas();
    placing_ = false;
    for (CDockWidget* dock : dockWidgets()) {
        dock->updateViewState();
        // A saved layout never leaves a dock narrower than its content reads.
        dock->scheduleFit();
    }
    Q_EMIT stateRestored();
    return true;
}

void CDockManager::addPerspective(const QString& name)
{
    // Replaces a perspective of the same name. Version defaults are used here and in
    // openPerspective(), and the two must agree.
    perspectives_.insert(name, saveState());
    Q_EMIT perspectiveListChanged();
}

void CDockManager::removePerspective(const QString& name)
{
    removePerspectives({name});
}

void CDockManager::removePerspectives(const QStringList& names)
{
    // Counted so that one signal covers the whole list, and none is sent when no name was known.
    int removed = 0;
    for (const QString& name : names)
        removed += int(perspectives_.remove(name));
    if (removed)
        Q_EMIT perspectiveListChanged();
}

QStringList CDockManager::perspectiveNames() const
{
    return perspectives_.keys();
}

bool CDockManager::openPerspective(const QString& name)
{
    auto it = perspectives_.constFind(name);
    if (it == perspectives_.constEnd())
        return false;
    // An unusable state is found out only here, since loading does not check it.
    if (!restoreState(it.value()))
        return false;
    Q_EMIT perspectiveOpened(name);
    return true;
}

void CDockManager::savePerspectives(QSettings& settings) const
{
    // The size is written up front, so a shorter list hides entries left from a longer one.
    settings.beginWriteArray(QStringLiteral("Perspectives"), int(perspectives_.size()));
    int i = 0;
    for (auto it = perspectives_.constBegin(); it != perspectives_.constEnd(); ++it, ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("Name"), it.key());
        settings.setValue(QStringLiteral("State"), it.value());
    }
    settings.endArray();
}

// Replaces all perspectives in memory and skips entries without a name or state; of two with one
// name, the later stays.
void CDockManager::loadPerspectives(QSettings& settings)
{
    perspectives_.clear();
    const int count = settings.beginReadArray(QStringLiteral("Perspectives"));
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        const QString name = settings.value(QStringLiteral("Name")).toString();
        const QByteArray state = settings.value(QStringLiteral("State")).toByteArray();
        if (!name.isEmpty() && !state.isEmpty())
            perspectives_.insert(name, state);
    }
    settings.endArray();
    Q_EMIT perspectiveListChanged();
}

} // namespace ads

#include "moc_cdockmanager.cpp"
