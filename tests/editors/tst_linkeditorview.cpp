/*
 * Checks how the connection style editor carries a style between connections, its parameter form
 * and the stored style list. A view reads its connections when constructed and fills the form; the
 * tests then change form parameters by name and read the outcome back as a LinkStyle, a
 * propagation value or a message text. Saving goes on to write the style list in the
 * SettingsManager singleton and, when a style is replaced, to restyle connections of the
 * workspace. Questions to the user are answered through QZYVInteraction, whose answers must be
 * queued before the call that asks. That queue and the settings are shared by the tests, so both
 * are reset before each one.
 */
#include "zyvtest.h"

#include "actions/actioncanvasfixture.h"

#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlguitheme.h"
#include "editors/qzyvlinkdetails.h"
#include "editors/qzyvlinkeditorview.h"
#include "editors/qzyvlinkviewdialog.h"
#include "log/qzyvlogmanager.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tltransformernode.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using ui::core::Colour;
using ui::core::LinkStyle;
using ui::core::SettingsManager;

namespace {

// A → B → C: two feature connections; the views are made without a canvas unless a test asks for one.
struct LinkEditorChain
{
    // Ports exist only once their transformers do, so the three nodes are added before the links.
    // Each link joins the first output of one node to the first input of the next, which leaves
    // C's output and A's input free for a test that wants a third connection.
    LinkEditorChain()
    {
        TLMainDoc* main = doc.mainDocument();
        a = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("A"), QPointF(0, 0));
        b = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(300, 0));
        c = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("C"), QPointF(600, 0));
        ab = main->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
        bc = main->addFeatureLink(b->outputs().first()->id(), c->inputs().first()->id());
    }
    // The fixture keeps ownership and the caller gets a plain pointer. A second call would destroy
    // the earlier canvas, so a view still holding that one must be gone by then.
    TLCanvas* makeCanvas()
    {
        canvas = std::make_unique<TLCanvas>(doc.mainDocument());
        return canvas.get();
    }
    // Declaration order matters here: the document is given the delegate's address, so the
    // delegate has to be constructed first. Destruction runs backwards, canvas, then document,
    // then delegate, so neither the canvas nor the document outlives what it was built on.
    ActionCanvasNotifierDelegate delegate;
    TLSuperDoc doc{&delegate};
    std::unique_ptr<TLCanvas> canvas;
    TLTransformerNode* a = nullptr;
    TLTransformerNode* b = nullptr;
    TLTransformerNode* c = nullptr;
    TLFeatLink* ab = nullptr;
    TLFeatLink* bc = nullptr;
};

// An unknown parameter gives the text "<missing>" instead of a null dereference, so a QCOMPARE on
// it fails with a readable value and the remaining tests still run.
QString linkEditorValue(const QZYVLinkEditorView& view, const QString& name)
{
    const ui::param::model::Parameter* parameter = view.form()->parameterByName(name);
    return parameter ? parameter->value() : QStringLiteral("<missing>");
}

// There is no null check, so the name must be one the form defines. The names passed in by these
// tests are among those formReadsItsLines looks up.
void linkEditorSet(QZYVLinkEditorView& view, const QString& name, const QString& value)
{
    view.form()->parameterByName(name)->setValue(value);
}

// Replaces the whole stored list rather than adding to it. A test that still wants the built-in
// styles has to pass them in as well, as in builtInLinkStyles() << blueStyle().
void storeStyles(const QList<LinkStyle>& styles)
{
    SettingsManager::instance()->setValue(ui::core::kStatValText, QZYVLinkEditorView::kSettingTrellanLinkStyles,
                                          SettingsManager::toJsonLinkStyles(styles));
}

// One colour serves as both the normal and the dark colour, as a custom style read from the view
// also has them. In form values this style is "0,0,255,255", "Thick" and "DashLine", which
// saveAppendsANewStyle types in and then expects to compare equal to it.
LinkStyle blueStyle(const QString& name = QStringLiteral("Blue"))
{
    const Colour<int> blue(0, 0, 255);
    return LinkStyle(name, blue, blue, LinkStyle::kDashLine, LinkStyle::kThickWidth);
}

} // namespace

// Qt Test runs the private slots as tests, except for reserved ones such as init() and those
// ending in _data. A _data slot fills the table for the slot of the same name, which then runs
// once per row.
class TestLinkEditorView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and before each row of a data-driven one. Without it the style "Saved"
    // stored by one valid row of styleRead would still be there for the next, where saving would
    // meet an existing name and the list size would no longer be 4 or 5.
    void init()
    {
        QZYVInteraction::clear();
        // With the key removed, the style list reads as the built-in styles. That differs from
        // storing an empty list, which choiceLists shows is kept as empty.
        SettingsManager::instance()->remove(QZYVLinkEditorView::kSettingTrellanLinkStyles);
    }

    // The form reads every one of its definition lines.
    void formReadsItsLines()
    {
        // The caller owns the form that createQuery() returns, so the smart pointer deletes it
        // even when a check below returns early.
        std::unique_ptr<ui::param::model::Form> form(QZYVLinkEditorView::createQuery());
        QVERIFY2(form->readErrors().isEmpty(), qPrintable(form->readErrors().join(QLatin1Char('\n'))));
        for (const QString& name :
             {QStringLiteral("LINK_STYLE"), QStringLiteral("CUSTOM_STYLE"), QStringLiteral("COLOUR"),
              QStringLiteral("PEN_WIDTH"), QStringLiteral("PEN_STYLE"), QStringLiteral("SAVE_GRP"),
              QStringLiteral("SAVE_NAME"), QStringLiteral("PROPAGATION_GRP"), QStringLiteral("DIRECTION"),
              QStringLiteral("AFFECTED_LINKS_MSG"), QStringLiteral("APPLY_TO_MSG")})
            QVERIFY2(form->parameterByName(name), qPrintable(name));
        // No connection has been loaded into this form, so these are the defaults written in its
        // definition: only the selected connections are affected, with a normal solid line.
        QCOMPARE(form->parameterByName(QStringLiteral("DIRECTION"))->value(), QStringLiteral("Selected"));
        QCOMPARE(form->parameterByName(QStringLiteral("PEN_WIDTH"))->value(), QStringLiteral("Normal"));
        QCOMPARE(form->parameterByName(QStringLiteral("PEN_STYLE"))->value(), QStringLiteral("SolidLine"));
    }

    // A connection without a named style loads as a custom style: its colour with alpha, the width named
    // by its pen width, its pen style by name (one outside the five choices kept as it is).
    void customConnectionLoads_data()
    {
        QTest::addColumn<int>("penWidth");
        // These are the numbers of Qt::PenStyle, for example 3 for DotLine and 6 for
        // CustomDashLine, and the expected lineType is the enumerator's name.
        QTest::addColumn<int>("penStyle");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("lineType");
        // The widths sit on both sides of each change of name: 4 is Normal, 5 and 8 are both
        // Thick, and 9 is ExtraThick. Shifting a limit by one makes a row fail.
        QTest::newRow("width 4") << 4 << 1 << QStringLiteral("Normal") << QStringLiteral("SolidLine");
        QTest::newRow("width 5") << 5 << 3 << QStringLiteral("Thick") << QStringLiteral("DotLine");
        QTest::newRow("width 8") << 8 << 5 << QStringLiteral("Thick") << QStringLiteral("DashDotDotLine");
        QTest::newRow("width 9") << 9 << 2 << QStringLiteral("ExtraThick") << QStringLiteral("DashLine");
        QTest::newRow("custom dashes") << 4 << 6 << QStringLiteral("Normal") << QStringLiteral("CustomDashLine");
    }

    // The connection is given its looks before the view exists, because the view takes them over
    // in its constructor. The same values are then checked twice, as raw form texts and as the
    // LinkStyle built from them.
    void customConnectionLoads()
    {
        QFETCH(int, penWidth);
        QFETCH(int, penStyle);
        QFETCH(QString, width);
        QFETCH(QString, lineType);
        LinkEditorChain f;
        f.ab->setLinkStyleName(QString());
        f.ab->setColour(QColor(10, 20, 30, 200));
        f.ab->setPenWidth(penWidth);
        f.ab->setPenStyle(penStyle);
        QZYVLinkEditorView view(nullptr, {f.ab}, nullptr);
        QCOMPARE(linkEditorValue(view, QStringLiteral("LINK_STYLE")), QStringLiteral("CUSTOM"));
        QCOMPARE(linkEditorValue(view, QStringLiteral("COLOUR")), QStringLiteral("10,20,30,200"));
        QCOMPARE(linkEditorValue(view, QStringLiteral("PEN_WIDTH")), width);
        QCOMPARE(linkEditorValue(view, QStringLiteral("PEN_STYLE")), lineType);
        QVERIFY(view.getSaveName().isEmpty());
        const LinkStyle style = view.getLinkStyle();
        QVERIFY(style.name().isEmpty());
        QCOMPARE(style.colour(), Colour<int>(10, 20, 30, 200));
        QCOMPARE(style.darkColour(), style.colour());
        QCOMPARE(style.width(), width);
        QCOMPARE(style.lineType(), lineType);
    }

    // A connection that was never styled shows the colour it is drawn in, so the dialog over it has a
    // valid form (and an OK) from the start.
    void plainConnectionLoadsItsDrawnColour()
    {
        LinkEditorChain f;
        // Precondition of the test: the connection has no colour of its own, so a valid one in the
        // view can only have come from elsewhere, here the theme.
        QVERIFY(!f.ab->colour().isValid());
        auto* view = new QZYVLinkEditorView(nullptr, {f.ab}, nullptr);
        QZYVLinkViewDialog dialog(view, TLFeatLink::helpContext(), nullptr);
        QVERIFY(view->getLinkStyle().isValid());
        // QColor's comparison also takes the colour model into account, so the theme colour is
        // converted to RGB first; the same colour held as HSV would otherwise compare unequal.
        QCOMPARE(view->getLinkStyle().colour().toQColor(), TLGUITheme::instance()->featLinkPenColour().toRgb());
        QVERIFY(view->validator());
        QVERIFY(dialog.okButton()->isEnabled());
    }

    // A known style name loads by name (encoded); a name the list no longer has, even after reloading,
    // loads as a custom style to be saved again under that name.
    void namedConnectionLoads()
    {
        LinkEditorChain f;
        // Relies on the order of the built-in list, where index 2 is the style whose name contains
        // a space. The space is what makes the encoded form value differ from the decoded name
        // below.
        f.ab->setLinkStyle(SettingsManager::builtInLinkStyles().at(2)); // "Extra Thick"
        QZYVLinkEditorView known(nullptr, {f.ab}, nullptr);
        QCOMPARE(linkEditorValue(known, QStringLiteral("LINK_STYLE")), QStringLiteral("Extra<space>Thick"));
        QCOMPARE(known.getLinkStyle().name(), QStringLiteral("Extra Thick"));

        // Each case in this test builds a new view, since a view already made has read its
        // connection and is not expected to follow this change.
        f.ab->setLinkStyleName(QStringLiteral("Gone Style"));
        QZYVLinkEditorView gone(nullptr, {f.ab}, nullptr);
        QCOMPARE(linkEditorValue(gone, QStringLiteral("LINK_STYLE")), QStringLiteral("CUSTOM"));
        QCOMPARE(gone.getSaveName(), QStringLiteral("Gone Style"));

        // A style added to the settings after the view was made is found by reloading.
        storeStyles(SettingsManager::builtInLinkStyles() << blueStyle());
        f.ab->setLinkStyle(blueStyle());
        // The list holding Blue is already stored when this view is constructed. The full
        // LinkStyle is compared, not just the name, so colour, width and line type must come
        // through the stored JSON unchanged.
        QZYVLinkEditorView reloaded(nullptr, {f.ab}, nullptr);
        QCOMPARE(linkEditorValue(reloaded, QStringLiteral("LINK_STYLE")), QStringLiteral("Blue"));
        QCOMPARE(reloaded.getLinkStyle(), blueStyle());
    }

    // What the view answers for its values: a named style from the list (the default one for a name the
    // list lacks), a custom style, and custom styles that are not valid and so never applied.
    void styleRead_data()
    {
        QTest::addColumn<QString>("linkStyle");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("width");
        // A custom style has no name of its own, so its rows expect an empty one even when valid;
        // the name to save under is a separate form value.
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<bool>("valid");
        QTest::newRow("named") << QStringLiteral("Thick") << QString() << QString() << QStringLiteral("Thick") << true;
        QTest::newRow("encoded name") << QStringLiteral("Extra<space>Thick") << QString() << QString()
                                      << QStringLiteral("Extra Thick") << true;
        // A missing name gives a valid style here, the default one, so this row also expects the
        // save to succeed. This is unlike loading a connection with a missing name, which turns
        // the form to CUSTOM.
        QTest::newRow("unknown name: the default style") << QStringLiteral("Nowhere") << QString() << QString()
                                                         << QStringLiteral("<Default>") << true;
        QTest::newRow("custom") << QStringLiteral("CUSTOM") << QStringLiteral("10,20,30,255") << QStringLiteral("Thick")
                                << QString() << true;
        // 256 is one above the largest component value, 255; the next row tries the other side
        // with -1.
        QTest::newRow("custom, colour out of range") << QStringLiteral("CUSTOM") << QStringLiteral("256,0,0,255")
                                                     << QStringLiteral("Thick") << QString() << false;
        QTest::newRow("custom, negative component") << QStringLiteral("CUSTOM") << QStringLiteral("-1,0,0")
                                                    << QStringLiteral("Thick") << QString() << false;
        QTest::newRow("custom, colour too short") << QStringLiteral("CUSTOM") << QStringLiteral("10,20")
                                                  << QStringLiteral("Thick") << QString() << false;
        QTest::newRow("custom, colour not numbers") << QStringLiteral("CUSTOM") << QStringLiteral("red")
                                                    << QStringLiteral("Thick") << QString() << false;
        QTest::newRow("custom, empty width") << QStringLiteral("CUSTOM") << QStringLiteral("10,20,30")
                                             << QString() << QString() << false;
    }

    // The view first loads an unstyled connection, then the row's values overwrite what it loaded.
    // A style is read from them, and finally a save is tried with the same values.
    void styleRead()
    {
        QFETCH(QString, linkStyle);
        QFETCH(QString, colour);
        QFETCH(QString, width);
        QFETCH(QString, expectedName);
        QFETCH(bool, valid);
        LinkEditorChain f;
        QZYVLinkEditorView view(nullptr, {f.ab}, nullptr);
        linkEditorSet(view, QStringLiteral("LINK_STYLE"), linkStyle);
        linkEditorSet(view, QStringLiteral("COLOUR"), colour);
        linkEditorSet(view, QStringLiteral("PEN_WIDTH"), width);
        // Read before the save below, because a successful save switches LINK_STYLE to the saved
        // name, after which the view would answer "Saved" instead of the row's style.
        const LinkStyle style = view.getLinkStyle();
        QCOMPARE(style.name(), expectedName);
        QCOMPARE(style.isValid(), valid);
        // Nothing invalid is ever saved: saving answers true and leaves the list alone.
        linkEditorSet(view, QStringLiteral("SAVE_GRP"), QStringLiteral("YES"));
        linkEditorSet(view, QStringLiteral("SAVE_NAME"), QStringLiteral("Saved"));
        QVERIFY(view.saveCustomStyle());
        // Four built-in styles, plus "Saved" if the save went through. The count depends on
        // validity alone: the rows with a named style also end with 5, so saving is not limited to
        // CUSTOM.
        QCOMPARE(SettingsManager::getLinkStyles().size(), valid ? 5 : 4);
    }

    // The propagation value and the affected-connections message, three lines in all.
    void affectedMessage_data()
    {
        QTest::addColumn<QString>("direction");
        // The expected enum value is held as an int, so the test casts getPropagation() to match.
        // The match directions give 0 to 2, the force rows 4 and 5, and selected-only 6.
        QTest::addColumn<int>("propagation");
        QTest::addColumn<QString>("text");
        // The text keeps two <br> whichever lines are filled, so the message stays three lines
        // tall when the direction changes. For Selected, the upstream and downstream lines are
        // simply blank.
        QTest::newRow("Selected") << QStringLiteral("Selected") << 6 << QStringLiteral("2 Selected Connections<br><br>");
        QTest::newRow("Upstream_Match") << QStringLiteral("Upstream_Match") << 0
                                        << QStringLiteral("2 Selected Connections<br>3 Matching Upstream Connections<br>");
        QTest::newRow("Downstream_Match") << QStringLiteral("Downstream_Match") << 1
                                          << QStringLiteral("2 Selected Connections<br>4 Matching Downstream Connections<br>");
        QTest::newRow("AllConnected_Match")
            << QStringLiteral("AllConnected_Match") << 2
            << QStringLiteral("2 Selected Connections<br>3 Matching Upstream Connections<br>4 Matching Downstream Connections");
        QTest::newRow("Downstream_Force") << QStringLiteral("Downstream_Force") << 4
                                          << QStringLiteral("2 Selected Connections<br>4 Downstream Connections<br>");
        QTest::newRow("AllConnected_Force")
            << QStringLiteral("AllConnected_Force") << 5
            << QStringLiteral("2 Selected Connections<br>3 Upstream Connections<br>4 Downstream Connections");
        // Differs from a known value only in case, which shows that the direction is matched
        // case-sensitively and that an unmatched one falls back to 6.
        QTest::newRow("unknown value: selected only") << QStringLiteral("upstream_match") << 6
                                                      << QStringLiteral("2 Selected Connections<br><br>");
    }

    // Follows one direction from the form to the propagation value, then to the message text, and
    // last to a label that the user can see.
    void affectedMessage()
    {
        QFETCH(QString, direction);
        QFETCH(int, propagation);
        QFETCH(QString, text);
        LinkEditorChain f;
        QZYVLinkEditorView view(nullptr, {f.ab, f.bc}, nullptr);
        // Right after construction the given connections count as selected, before any count is made.
        QCOMPARE(view.affectedLinksText(), QStringLiteral("2 Selected Connections<br><br>"));
        linkEditorSet(view, QStringLiteral("DIRECTION"), direction);
        QCOMPARE(int(view.getPropagation()), propagation);
        // The counts are selected, upstream and downstream, in that order. They are all different,
        // so a swapped pair would show in the text.
        view.setNumAffectedLinks(2, 3, 4);
        QCOMPARE(view.affectedLinksText(), text);
        // The label is looked for by its text among all child labels, so the check does not depend
        // on where it sits or what it is called.
        bool shown = false;
        for (QLabel* label : view.findChildren<QLabel*>())
            shown = shown || label->text() == text;
        QVERIFY(shown);
    }

    // The style choice lists: each style by its display name and encoded name, then the separator and the
    // custom entry; an empty list leaves only those two, beginning with the separator.
    void choiceLists()
    {
        // The two names between them need the three encodings seen below: "<Default>" becomes
        // <lt>Default<gt>, and the space in "My Blue" becomes <space>.
        const QList<LinkStyle> styles{SettingsManager::builtInLinkStyles().first(), blueStyle(QStringLiteral("My Blue"))};
        // Entries are joined by "%", and each one is the display text, a comma and the value. With
        // the second argument true, the style entries gain a third field, CUSTOM_STYLE, and the
        // separator and custom entries follow.
        QCOMPARE(linkStyleChoiceCfg(styles, false), QStringLiteral("<lt>Default<gt>,<lt>Default<gt>%My<space>Blue,My<space>Blue"));
        QCOMPARE(linkStyleChoiceCfg(styles, true),
                 QStringLiteral("<lt>Default<gt>,<lt>Default<gt>,CUSTOM_STYLE%My<space>Blue,My<space>Blue,CUSTOM_STYLE"
                                "%%-----,-----%%Custom<space>Style,CUSTOM,++CUSTOM_STYLE+ZYV_DISCLOSURE_OPEN"));
        QCOMPARE(linkStyleChoiceCfg({}, false), QString());
        // With no styles in front, the separator has a single leading "%", where the longer list
        // above has two.
        QVERIFY(linkStyleChoiceCfg({}, true).startsWith(QStringLiteral("%-----,-----%")));

        // A stored empty list counts as a real list: the view must not fall back to the built-in
        // styles, hence the check that "<Default>" is absent.
        storeStyles({});
        LinkEditorChain f;
        QZYVLinkEditorView view(nullptr, {f.ab}, nullptr);
        const ui::param::def::Parameter& definition = view.form()->parameterByName(QStringLiteral("LINK_STYLE"))->definition();
        // Despite its name, hasColor is used here to ask whether the choice list contains a given
        // value; "CUSTOM" is a choice, not a colour.
        QVERIFY(hasColor(definition, QStringLiteral("CUSTOM")));
        QVERIFY(!hasColor(definition, QStringLiteral("<Default>")));
        // The custom style's fields are in use whatever style is chosen.
        QVERIFY(view.form()->parameterByName(QStringLiteral("COLOUR"))->isEnabled());
    }

    // A stored list that is not a JSON array: the built-in styles, and one log line however often it is read.
    void malformedStyleListFallsBack()
    {
        // The text breaks off inside a string and starts as an object, so it cannot be parsed as
        // an array.
        SettingsManager::instance()->setValue(ui::core::kStatValText, QZYVLinkEditorView::kSettingTrellanLinkStyles,
                                              QStringLiteral("{\"name\": \"half"));
        // The spy has to be in place before the first read, since that is the read expected to
        // log; created later, it would count 0.
        QSignalSpy logged(QZYVLogManager::instance(), &QZYVLogManager::messageLogged);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(QZYVLinkEditorView::currentStyles(), SettingsManager::builtInLinkStyles());
        LinkEditorChain f;
        QZYVLinkEditorView view(nullptr, {f.ab}, nullptr);
        QVERIFY(hasColor(view.form()->parameterByName(QStringLiteral("LINK_STYLE"))->definition(), QStringLiteral("Thick")));
        // Flushed before counting, so that a message the manager may still be holding reaches the
        // spy.
        QZYVLogManager::instance()->flush();
        int lines = 0;
        // Other messages may be logged in the meantime, so only those that mention "Link Styles"
        // are counted. The list is read three times in the loop and the view needs it too, yet the
        // sum must be 1.
        for (const QList<QVariant>& args : logged)
            lines += args.at(0).value<QZYVLogMessage>().text.contains(QStringLiteral("Link Styles")) ? 1 : 0;
        QCOMPARE(lines, 1);
    }

    // Saving a custom style under a new name appends it; the view then shows it by name with saving off.
    void saveAppendsANewStyle()
    {
        LinkEditorChain f;
        QZYVLinkEditorView view(nullptr, {f.ab}, nullptr);
        linkEditorSet(view, QStringLiteral("LINK_STYLE"), QStringLiteral("CUSTOM"));
        linkEditorSet(view, QStringLiteral("COLOUR"), QStringLiteral("0,0,255,255"));
        linkEditorSet(view, QStringLiteral("PEN_WIDTH"), QStringLiteral("Thick"));
        linkEditorSet(view, QStringLiteral("PEN_STYLE"), QStringLiteral("DashLine"));
        linkEditorSet(view, QStringLiteral("SAVE_GRP"), QStringLiteral("YES"));
        linkEditorSet(view, QStringLiteral("SAVE_NAME"), QStringLiteral("Blue"));
        // The save name is answered while SAVE_GRP is YES. After the save SAVE_GRP is back at NO
        // and the same call gives an empty name, so accepting again would not save a second time.
        QCOMPARE(view.getSaveName(), QStringLiteral("Blue"));
        QVERIFY(view.saveCustomStyle());
        QVERIFY(QZYVInteraction::records().isEmpty()); // nothing to replace, nothing asked
        QCOMPARE(SettingsManager::getLinkStyles(), SettingsManager::builtInLinkStyles() << blueStyle());
        QCOMPARE(linkEditorValue(view, QStringLiteral("LINK_STYLE")), QStringLiteral("Blue"));
        QCOMPARE(linkEditorValue(view, QStringLiteral("SAVE_GRP")), QStringLiteral("NO"));
        QVERIFY(view.getSaveName().isEmpty());
        QCOMPARE(view.getLinkStyle(), blueStyle());
        // The open form's own choice list must gain the new style as well; otherwise LINK_STYLE
        // would hold a value that is not among its choices.
        QVERIFY(hasColor(view.form()->parameterByName(QStringLiteral("LINK_STYLE"))->definition(), QStringLiteral("Blue")));
    }

    // Saving over an existing name asks first. Declined: nothing saved, and the dialog stays open.
    // Confirmed: every style of that name takes the new definition and every connection of the workspace
    // that carries the name is restyled.
    void saveOverAnExistingStyle()
    {
        // Blue is stored twice on purpose, at indices 4 and 5 after the four built-in styles, to
        // show that a replacement reaches all entries of that name and not just the first.
        storeStyles(SettingsManager::builtInLinkStyles() << blueStyle() << blueStyle());
        LinkEditorChain f;
        // This connection is not among those given to the view, so a change to it can only come
        // from the search through the workspace.
        f.bc->setLinkStyle(blueStyle());
        // The view restyles the connections of its canvas's workspace.
        auto* view = new QZYVLinkEditorView(f.makeCanvas(), {f.ab}, nullptr);
        QZYVLinkViewDialog dialog(view, TLFeatLink::helpContext(), nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Connection Properties"));
        linkEditorSet(*view, QStringLiteral("LINK_STYLE"), QStringLiteral("CUSTOM"));
        linkEditorSet(*view, QStringLiteral("COLOUR"), QStringLiteral("0,128,0,255"));
        linkEditorSet(*view, QStringLiteral("PEN_WIDTH"), QStringLiteral("Normal"));
        linkEditorSet(*view, QStringLiteral("SAVE_GRP"), QStringLiteral("YES"));
        linkEditorSet(*view, QStringLiteral("SAVE_NAME"), QStringLiteral("Blue"));

        // Queued before accept(), because the question is asked and answered inside that call. The
        // first argument is a part of the question's text, the second the button to press.
        QZYVInteraction::pushAnswer(QStringLiteral("replace 'Blue'"), QStringLiteral("Cancel"));
        dialog.accept();
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QCOMPARE(QZYVInteraction::records().first().text,
                 QStringLiteral("Are you sure you want to replace 'Blue' with a new style definition?"));
        QVERIFY(QZYVInteraction::records().first().buttons.contains(QStringLiteral("Replace Style")));
        // The declined question makes the save fail, and the dialog then does not accept. Closing
        // here would lose the style the user has just typed in.
        QVERIFY(dialog.result() != QDialog::Accepted);
        QCOMPARE(SettingsManager::getLinkStyles().last(), blueStyle());

        QZYVInteraction::pushAnswer(QStringLiteral("replace 'Blue'"), QStringLiteral("Replace Style"));
        // Called on the view directly, so that its answer can be checked. The form still holds the
        // values from the declined attempt, so nothing has to be entered again.
        QVERIFY(view->saveCustomStyle());
        const Colour<int> green(0, 128, 0, 255);
        const LinkStyle saved(QStringLiteral("Blue"), green, green, QStringLiteral("SolidLine"), QStringLiteral("Normal"));
        const QList<LinkStyle> styles = SettingsManager::getLinkStyles();
        // Still 4 + 2 = 6: both entries are overwritten in place and nothing is appended.
        QCOMPARE(styles.size(), 6);
        QCOMPARE(styles.at(4), saved);
        QCOMPARE(styles.at(5), saved);
        QCOMPARE(f.bc->linkStyle().name(), QStringLiteral("Blue"));
        QCOMPARE(f.bc->colour(), QColor(0, 128, 0));
        // The width Normal is written to the connection as 4, the same pairing that
        // customConnectionLoads reads in the other direction.
        QCOMPARE(f.bc->penWidth(), 4);
        QCOMPARE(linkEditorValue(*view, QStringLiteral("LINK_STYLE")), QStringLiteral("Blue"));
    }

    // The preview panel on top of the view: one connection shows no navigation; several show "1 of N"
    // and step through them.
    void previewPanel()
    {
        LinkEditorChain f;
        QZYVLinkDetails single({f.ab}, nullptr, nullptr);
        QVERIFY(!single.previousButton() && !single.nextButton());
        QVERIFY(single.groupBox()->title().isEmpty());
        QVERIFY(!single.deleteButton()); // no canvas, no Delete

        // Closes the chain into a loop, which gives a third connection without adding another
        // node.
        TLFeatLink* ca = f.doc.mainDocument()->addFeatureLink(f.c->outputs().first()->id(), f.a->inputs().first()->id());
        QZYVLinkDetails three({f.ab, f.bc, ca}, nullptr, nullptr);
        QCOMPARE(three.groupBox()->title(), QStringLiteral("1 of 3 Selected Connections"));
        QVERIFY(!three.previousButton()->isEnabled());
        // click() does nothing on a disabled button, so reaching "3 of 3" with two clicks also
        // shows that Next was still enabled at the second connection.
        three.nextButton()->click();
        three.nextButton()->click();
        QCOMPARE(three.groupBox()->title(), QStringLiteral("3 of 3 Selected Connections"));
        // Stepping does not wrap round: Next is disabled at the last connection, as Previous is at
        // the first.
        QVERIFY(!three.nextButton()->isEnabled());
        QVERIFY(three.previousButton()->isEnabled());
    }
};

// The test class is defined in this source file rather than a header, so the moc output is
// included below, after the class it refers to. Without it the Q_OBJECT members would be undefined
// at link time.
ZYV_TEST_MAIN(TestLinkEditorView)
#include "tst_linkeditorview.moc"
