/*
 * Tests the form view that turns definition lines into input fields, and the dialog around it.
 * Lines are parsed into a Form, the view makes a field per parameter, and values travel both ways:
 * an edit in a field reaches the form and raises parameterChanged, while updateFromQuery() brings
 * form values into the fields. The tests compare both ends, since either could be right alone.
 * They also cover validity and its effect on OK, groups that switch their members, structure
 * changes after the view is built, masked passwords and rows built on demand.
 */
#include "zyvtest.h"

#include "queryformfixture.h"

#include "params/defparameter.h"
#include "params/modelform.h"
#include "params/parametersettings.h"
#include "params/modelparameter.h"
#include "prompter/qzyvchoiceparameter.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvparameterfactory.h"
#include "prompter/qzyvparametergroup.h"
#include "prompter/qzyvpasswordparameter.h"
#include "prompter/qzyvquerydialog.h"
#include "prompter/qzyvqueryview.h"
#include "prompter/qzyvtextparameter.h"
#include "widgets/qzyvinteraction.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// A view over the lines, with the test context; the view owns the form.
std::unique_ptr<QZYVQueryView> makeQueryView(const QStringList& lines, const ui::param::def::IUIContext* context)
{
    // The form keeps working with the context it is given, so the tests declare the context before
    // the view; it is then destroyed after the view and its form.
    auto* form = new ui::param::model::Form(lines, context, nullptr);
    return std::make_unique<QZYVQueryView>(form);
}

} // namespace

class TestQueryView : public QObject
{
    Q_OBJECT

private slots:
    void init() { QZYVInteraction::clear(); }

    // Every type of definition line shows as its own field; a value set on the field is what the
    // field and the form hold afterwards; a wrong value gives the field's message.
    void fieldPerType_data()
    {
        // The last two columns serve a second step that is skipped when badMessage is empty. A row
        // where badValue is empty but badMessage is not tests the empty value itself as the wrong
        // one.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("badValue");
        QTest::addColumn<QString>("badMessage");

        QTest::newRow("text") << "GUI TEXT T Text:" << "text" << "hello world" << "" << "A value is required";
        // The value is given in its encoded form, where a blank is written as <space>.
        // userEditsReachTheForm() covers the way there from typed text.
        QTest::newRow("text encoded") << "GUI TEXT_ENCODED T Text:" << "text" << "a<space>b" << "" << "";
        QTest::newRow("multi-line") << "GUI TEXT_EDIT T Notes:" << "textedit" << "one\ntwo" << "" << "";
        QTest::newRow("code") << "GUI TEXT_EDIT_SQL T Query:" << "code" << "select 1" << "" << "";
        QTest::newRow("integer") << "GUI INTEGER T Count:" << "number" << "12" << "abc" << "'abc' is not a number";
        QTest::newRow("float") << "GUI FLOAT T Ratio:" << "number" << "1.5" << "x1" << "'x1' is not a number";
        // 2.5 must come back as written, so the slider may not round it to a whole number.
        QTest::newRow("slider") << "GUI RANGE_SLIDER T 0%10%1 Level:" << "slider" << "2.5" << "" << "";
        QTest::newRow("choice") << "GUI CHOICE T a%b%c Pick:" << "choice" << "b" << "" << "";
        // Here the entries pair a shown text with a value: the list shows Green, while the field
        // and the form hold g.
        QTest::newRow("lookup") << "GUI LOOKUP_CHOICE T Red,r%Green,g Colour:" << "choice" << "g" << "" << "";
        // zz is not among the listed entries; this kind of field has to accept it all the same.
        QTest::newRow("editable choice") << "GUI STRING_OR_CHOICE T a%b Name:" << "editablechoice" << "zz"
                                         << "" << "";
        QTest::newRow("active choice") << "GUI ACTIVECHOICE T Simple%Custom Mode:" << "choice" << "Custom" << ""
                                       << "";
        // Two of the three items are selected at once, and their names are parted by a blank in
        // the value.
        QTest::newRow("listbox") << "GUI LISTBOX T a%b%c Items:" << "listbox" << "a c" << "" << "";
        // Y and N are the values for ticked and not ticked, so a third word fits neither state.
        QTest::newRow("checkbox") << "GUI CHECKBOX T Y%N Flag:" << "checkbox" << "N" << "maybe"
                                  << "'maybe' is neither 'Y' nor 'N'";
        QTest::newRow("file") << "GUI FILENAME T CSV|*.csv Output:" << "file" << "/tmp/x.csv" << "" << "";
        // The test program's own path is used because that file is certain to exist on any
        // machine; the wrong value names a path that should not.
        QTest::newRow("existing file") << "GUI FILENAME_MUSTEXIST T CSV|*.csv Input:" << "file"
                                       << QCoreApplication::applicationFilePath() << "/no/such/file.csv"
                                       << "does not exist";
        QTest::newRow("folder") << "GUI DIRNAME T Folder:" << "folder" << "/tmp" << "" << "";
        QTest::newRow("colour") << "GUI COLOR T COLOR_SPEC%RGB Colour:" << "color" << "1,0,0.5" << "red"
                                << "is not a colour";
        QTest::newRow("password") << "GUI PASSWORD T Password:" << "password" << "s3cret" << "" << "";
        // The digits run from year to second without separators: 20240131120000 is 31 January
        // 2024, 12:00:00. The same day written with dots is refused.
        QTest::newRow("datetime") << "GUI DATETIME T When:" << "datetime" << "20240131120000" << "31.1.2024"
                                  << "is not a date or time";
        QTest::newRow("date") << "GUI DATE T Day:" << "date" << "20240131" << "" << "";
        QTest::newRow("time") << "GUI TIME T At:" << "time" << "235959" << "" << "";
        QTest::newRow("coordinate system") << "GUI COORDSYS T Coordinate System:" << "coordsys" << "EPSG:4326"
                                           << "" << "";
        QTest::newRow("attribute") << "GUI ATTR T Attribute:" << "attribute" << "name" << "" << "";
        QTest::newRow("attribute list") << "GUI ATTRLIST T Attributes:" << "attributelist" << "id kind" << ""
                                        << "";
        QTest::newRow("connection") << "GUI NAMED_CONNECTION T Service Connection:" << "connection" << "mine"
                                    << "" << "";
        // A reference to a user parameter is accepted although it is not a number, because its
        // value is not known while the form is edited.
        QTest::newRow("reference in a number") << "GUI INTEGER T Count:" << "number" << "$(COUNT)" << "" << "";
    }
    void fieldPerType()
    {
        QFETCH(QString, line);
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QString, badValue);
        QFETCH(QString, badMessage);

        QueryFormTestContext context;
        auto view = makeQueryView({line}, &context);
        QZYVParameter* field = view->parameterNamed(QStringLiteral("T"));
        QVERIFY(field);
        QCOMPARE(field->widgetKind(), kind);
        QVERIFY(field->label());

        // The value is set through the field and then read in two places, as widgetValue() and
        // from the form's parameter, so a field that displays a value without storing it fails.
        field->setToValue(value);
        QCOMPARE(field->widgetValue(), value);
        QCOMPARE(view->form()->parameterByName(QStringLiteral("T"))->value(), value);
        QCOMPARE(field->validityMessage(), QString());
        QVERIFY(view->isValid());

        if (!badMessage.isEmpty()) {
            field->setToValue(badValue);
            QVERIFY2(field->validityMessage().contains(badMessage), qPrintable(field->validityMessage()));
            QVERIFY(!view->isValid());
            // The view is not shown in this test, so isVisible() would be false in any case.
            // isVisibleTo() asks whether the label would show once its field does.
            QVERIFY(field->messageLabel()->isVisibleTo(field));
        }
    }

    // "A value is required" under an empty required field goes once a value is typed, and keeps its room:
    // the field below stays where it was (a click aimed at it still lands there), also when the message
    // comes back.
    void fieldsStayWhenAMessageGoes()
    {
        QueryFormTestContext context;
        auto view = makeQueryView({QStringLiteral("GUI TEXT A First:"), QStringLiteral("GUI TEXT B Second:")}, &context);
        view->resize(400, 300);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QZYVParameter* first = view->parameterNamed(QStringLiteral("A"));
        QZYVParameter* second = view->parameterNamed(QStringLiteral("B"));
        QVERIFY(first && second);
        QVERIFY2(first->validityMessage().startsWith(QStringLiteral("A value is required")), qPrintable(first->validityMessage()));
        // Waits until the label has been given a height; a position measured before the layout is
        // finished would not be a fair starting point.
        QTRY_VERIFY(first->messageLabel()->isVisible() && first->messageLabel()->height() > 0);
        // Where the field below is once every layout has followed the last change.
        const auto place = [&] {
            // A changed size hint travels upwards one layout at a time, each step posting a new
            // request. Five rounds give the change time to reach the view before the position is
            // read.
            for (int i = 0; i < 5; ++i) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                QCoreApplication::processEvents();
            }
            // Measured against the view and not the direct parent, so a shift of any container in
            // between is noticed too.
            return second->mapTo(view.get(), QPoint(0, 0));
        };
        const QPoint before = place();
        first->setToValue(QStringLiteral("roads"));
        QCOMPARE(first->validityMessage(), QString());
        // The text goes, but the label keeps its height; hiding the label instead would pull the
        // second field up.
        QVERIFY(first->messageLabel()->text().isEmpty());
        QCOMPARE(place(), before);
        first->setToValue(QString());
        QVERIFY(first->messageLabel()->text().startsWith(QStringLiteral("A value is required")));
        QCOMPARE(place(), before);
    }

    // A saved attribute list shows one ticked item per attribute, written apart by commas (as the
    // engine reads it and the sample saves it) or by blanks; showing it leaves the value as it was.
    void attributeListTicksEachSavedName_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("ticked");
        QTest::newRow("commas") << "rank,id,name,lane_km" << QStringList{"rank", "id", "name", "lane_km"};
        QTest::newRow("blanks") << "id kind" << QStringList{"id", "kind"};
        // Blanks and commas both separate, and the empty part between the two commas yields no
        // item, so this text gives three names.
        QTest::newRow("both, doubled") << "id, kind,,name" << QStringList{"id", "kind", "name"};
    }
    void attributeListTicksEachSavedName()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, ticked);
        QueryFormTestContext context;
        auto view = makeQueryView({QStringLiteral("GUI ATTRLIST T Attributes to Keep:")}, &context);
        QZYVParameter* field = view->parameterNamed(QStringLiteral("T"));
        QVERIFY(field);
        field->setToValue(value);
        QStringList shown;
        const auto* list = field->findChild<QListWidget*>();
        QVERIFY(list);
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                shown.append(list->item(i)->data(Qt::UserRole).toString());
        // The list may show its items in an order other than that of the value, so both sides are
        // sorted and only the set of names is compared.
        shown.sort();
        ticked.sort();
        QCOMPARE(shown, ticked);
        // The saved text must survive letter for letter: "id, kind,,name" may not be tidied into
        // "id,kind,name" merely by being shown.
        QCOMPARE(view->form()->parameterByName(QStringLiteral("T"))->value(), value);
    }

    // What the user does in a field reaches the form.
    void userEditsReachTheForm()
    {
        QueryFormTestContext context;
        auto view = makeQueryView({QStringLiteral("GUI TEXT_ENCODED T Text:"), QStringLiteral("GUI CHECKBOX C Y%N Flag:"),
                                   QStringLiteral("GUI LOOKUP_CHOICE L Red,r%Green,g Colour:"),
                                   QStringLiteral("GUI ATTR A Attribute:")},
                                  &context);
        // The spy is attached before the first edit so that its last entry names the field just
        // changed.
        QSignalSpy changed(view.get(), &QZYVQueryView::parameterChanged);
        auto* text = qobject_cast<QZYVTextParameter*>(view->parameterNamed(QStringLiteral("T")));
        // Typed as a user would type it: the edit shows a plain blank, while the form receives the
        // encoded a<space>b.
        QTest::keyClicks(text->lineEdit(), QStringLiteral("a b"));
        QCOMPARE(view->form()->parameterByName(QStringLiteral("T"))->value(), QStringLiteral("a<space>b"));
        QCOMPARE(changed.last().at(0).toString(), QStringLiteral("T"));

        view->parameterNamed(QStringLiteral("C"))->findChild<QCheckBox*>()->click();
        QCOMPARE(view->form()->parameterByName(QStringLiteral("C"))->value(), QStringLiteral("Y"));

        auto* lookup = qobject_cast<QZYVChoiceParameter*>(view->parameterNamed(QStringLiteral("L")));
        // findData() searches by stored value, itemText() gives what the user reads; g and Green
        // must belong to the same entry.
        QCOMPARE(lookup->comboBox()->itemText(lookup->comboBox()->findData(QStringLiteral("g"))), QStringLiteral("Green"));
        lookup->comboBox()->setCurrentIndex(lookup->comboBox()->findData(QStringLiteral("g")));
        // Setting the index from code does not emit activated(), which QComboBox sends for a
        // user's choice. The test emits it by hand to take the user's path.
        emit lookup->comboBox()->activated(lookup->comboBox()->currentIndex());
        QCOMPARE(view->form()->parameterByName(QStringLiteral("L"))->value(), QStringLiteral("g"));

        // Attribute pickers list what the context offers.
        auto* attribute = qobject_cast<QZYVChoiceParameter*>(view->parameterNamed(QStringLiteral("A")));
        QCOMPARE(attribute->choiceValues(), context.attributes);
    }

    // A required empty field says so and keeps OK disabled until it holds a valid value; "abc" in
    // an INTEGER field does the same.
    void okOnlyWhileValid()
    {
        QueryFormTestContext context;
        // release() gives up the smart pointer's hold because the view is passed on to the dialog.
        // The plain pointer left over is for looking at the fields while the dialog exists.
        auto* view = makeQueryView({QStringLiteral("GUI TEXT NAME Name:"), QStringLiteral("GUI INTEGER COUNT Count:"),
                                    QStringLiteral("DEFAULT_VALUE COUNT 3")},
                                   &context)
                         .release();
        QZYVQueryDialog dialog(view);
        QZYVParameter* name = view->parameterNamed(QStringLiteral("NAME"));
        QCOMPARE(name->validityMessage(), QStringLiteral("A value is required"));
        QVERIFY(!dialog.okButton()->isEnabled());

        QTest::keyClicks(qobject_cast<QZYVTextParameter*>(name)->lineEdit(), QStringLiteral("roads"));
        // One edit is enough, since COUNT already holds its default of 3 and NAME was the only
        // field in the way.
        QVERIFY(dialog.okButton()->isEnabled());

        auto* count = qobject_cast<QZYVTextParameter*>(view->parameterNamed(QStringLiteral("COUNT")));
        QCOMPARE(count->widgetValue(), QStringLiteral("3"));
        // setText() replaces the whole text at once, and the OK button must follow it just as it
        // follows typing.
        count->lineEdit()->setText(QStringLiteral("abc"));
        QVERIFY(!dialog.okButton()->isEnabled());
        QCOMPARE(count->validityMessage(), QStringLiteral("'abc' is not a number"));
        dialog.accept(); // refused while a field is wrong
        // Rejected is also the result of a dialog that has not been closed yet, so this says that
        // accept() did not go through, not that the dialog was cancelled.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        count->lineEdit()->setText(QStringLiteral("7"));
        QVERIFY(dialog.okButton()->isEnabled());
    }

    // Active choices, active groups and radio groups switch their members live.
    void activeMembersSwitch()
    {
        QueryFormTestContext context;
        // After each choice of MODE come the names it switches on: Custom enables COLOUR, Simple
        // enables nothing. EXTRA switches M1 with its tick, and PICK enables the one member that
        // is its value. The defaults start these off as Simple, NO and R1.
        auto view = makeQueryView(
            {QStringLiteral("GUI ACTIVECHOICE MODE Simple%Custom,COLOUR Mode:"), QStringLiteral("GUI TEXT COLOUR Colour:"),
             QStringLiteral("DEFAULT_VALUE MODE Simple"), QStringLiteral("GUI ACTIVEGROUP EXTRA M1 Extras"),
             QStringLiteral("GUI OPTIONAL TEXT M1 Member:"), QStringLiteral("DEFAULT_VALUE EXTRA NO"),
             QStringLiteral("GUI RADIOPARAMETERGROUP PICK R1%R2 Pick"), QStringLiteral("GUI OPTIONAL TEXT R1 First:"),
             QStringLiteral("GUI OPTIONAL TEXT R2 Second:"), QStringLiteral("DEFAULT_VALUE PICK R1")},
            &context);
        QZYVParameter* colour = view->parameterNamed(QStringLiteral("COLOUR"));
        QVERIFY(!colour->isEnabled());
        // A switched-off required field does not hold OK back.
        QVERIFY(view->isValid());
        view->parameterNamed(QStringLiteral("MODE"))->setToValue(QStringLiteral("Custom"));
        // Switching COLOUR on also brings its requirement back, so the form that was valid a
        // moment ago is not valid now.
        QVERIFY(colour->isEnabled());
        QCOMPARE(colour->validityMessage(), QStringLiteral("A value is required"));
        QVERIFY(!view->isValid());

        auto* extra = qobject_cast<QZYVParameterGroup*>(view->parameterNamed(QStringLiteral("EXTRA")));
        QCOMPARE(extra->widgetKind(), QStringLiteral("activegroup"));
        QVERIFY(!view->parameterNamed(QStringLiteral("M1"))->isEnabled());
        // The tick of the group box is the group's value, stored as YES, and its member becomes
        // enabled in the same step.
        extra->groupBox()->setChecked(true);
        QCOMPARE(view->form()->parameterByName(QStringLiteral("EXTRA"))->value(), QStringLiteral("YES"));
        QVERIFY(view->parameterNamed(QStringLiteral("M1"))->isEnabled());

        auto* pick = qobject_cast<QZYVParameterGroup*>(view->parameterNamed(QStringLiteral("PICK")));
        QCOMPARE(pick->widgetKind(), QStringLiteral("radiogroup"));
        QVERIFY(view->parameterNamed(QStringLiteral("R1"))->isEnabled());
        QVERIFY(!view->parameterNamed(QStringLiteral("R2"))->isEnabled());
        // A radio button's object name is the member's name with _radio added. Clicking it stores
        // that member's name as the group's value and disables the member chosen before.
        pick->findChild<QRadioButton*>(QStringLiteral("R2_radio"))->click();
        QCOMPARE(view->form()->parameterByName(QStringLiteral("PICK"))->value(), QStringLiteral("R2"));
        QVERIFY(!view->parameterNamed(QStringLiteral("R1"))->isEnabled());
        QVERIFY(view->parameterNamed(QStringLiteral("R2"))->isEnabled());
    }

    // A field's caption that no view has placed never shows (it would be a window of its own beside the
    // program's); placed by a view it takes the field's state, shown or hidden, and follows it.
    void unplacedCaptionIsNoWindow()
    {
        auto* form = new ui::param::model::Form(
            QStringList{QStringLiteral("GUI LISTBOX CATEGORY a%b Category:"), QStringLiteral("GUI TEXT OTHER Other:")},
            nullptr, nullptr);
        // Held here because no view takes this form over. It is declared before the widgets and so
        // outlives the fields that refer to its parameters.
        std::unique_ptr<ui::param::model::Form> owner(form);
        QWidget holder; // not shown, like a panel being built
        QZYVParameter* category =
            QZYVParameterFactory::create(form->parameterByName(QStringLiteral("CATEGORY")), nullptr, &holder);
        QZYVParameter* other = QZYVParameterFactory::create(form->parameterByName(QStringLiteral("OTHER")), nullptr, &holder);
        QVERIFY(category->label() && other->label());
        category->updateFromParameter();
        QVERIFY(!category->label()->isVisible());
        // A caption without a parent is a top-level widget in Qt, so a visible one would turn up
        // in this list as a separate window.
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY2(!top->isVisible(), qPrintable(top->objectName()));

        // Placed where the field is shown: the caption shows; a field hidden by its view keeps it hidden.
        QWidget panel;
        auto* layout = new QGridLayout(&panel);
        // Hidden before the panel is shown, to check that showing the parent does not bring the
        // caption up against the field's state.
        other->setHiddenByView(true);
        // Adding a widget to an installed layout makes the panel its parent, which ends the
        // caption's time as a top-level widget.
        layout->addWidget(category->label(), 0, 0);
        layout->addWidget(category, 0, 1);
        layout->addWidget(other->label(), 1, 0);
        layout->addWidget(other, 1, 1);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QTRY_VERIFY(category->label()->isVisible());
        QVERIFY(!other->label()->isVisible());
        // The caption must follow a later change as well, not just the state it found when it was
        // placed.
        other->setHiddenByView(false);
        QVERIFY(other->label()->isVisible());
        // Deleted while the form still exists. A deleted child also leaves its parent's list, so
        // the panel does not delete it a second time.
        delete category;
        delete other;
    }

    // A parameter taken out of the form takes its field with it (a group its members too): editing
    // the fields left, or giving the removed name a value, reads no deleted parameter.
    void removedParameterLeavesTheView()
    {
        QueryFormTestContext context;
        auto view = makeQueryView({QStringLiteral("GUI TEXT T Text:"), QStringLiteral("GUI TEXT KEEP Kept:"),
                                   QStringLiteral("GUI ACTIVEGROUP EXTRA M1 Extras"),
                                   QStringLiteral("GUI OPTIONAL TEXT M1 Member:"), QStringLiteral("GUI INTEGER N Count:")},
                                  &context);
        QSignalSpy changed(view.get(), &QZYVQueryView::parameterChanged);
        // A caption's object name is the parameter's name with _label added. Finding it now gives
        // the search after the removal its meaning.
        QVERIFY(view->findChild<QLabel*>(QStringLiteral("T_label")));
        QVERIFY(view->form()->removeParameter(QStringLiteral("T")));
        // M1 is a member of EXTRA and goes with it, though it is not named here.
        QVERIFY(view->form()->removeParameter(QStringLiteral("EXTRA")));
        auto* kept = qobject_cast<QZYVTextParameter*>(view->parameterNamed(QStringLiteral("KEEP")));
        // Editing a field that stayed makes the view run its usual update, which would reach for
        // the removed parameters if it still kept them.
        QTest::keyClicks(kept->lineEdit(), QStringLiteral("roads"));
        QCOMPARE(view->form()->parameterByName(QStringLiteral("KEEP"))->value(), QStringLiteral("roads"));
        QCOMPARE(changed.last().at(0).toString(), QStringLiteral("KEEP"));

        // T no longer exists and its value has to be passed over, while N, in the same call, must
        // still receive its own.
        view->setQueryValues({{QStringLiteral("T"), QStringLiteral("x")}, {QStringLiteral("N"), QStringLiteral("abc")}});
        QString problem;
        QVERIFY(!view->validator(&problem));
        // The problem text names the field by its prompt, then gives the field's own message.
        QCOMPARE(problem, QStringLiteral("Count: 'abc' is not a number"));
        QVERIFY(!view->recordValues().contains(QStringLiteral("T")));

        for (const char* gone : {"T", "EXTRA", "M1"})
            QVERIFY2(!view->parameterNamed(QString::fromLatin1(gone)), gone);
        QVERIFY(!view->findChild<QLabel*>(QStringLiteral("T_label")));
        // Five definitions less T, EXTRA and M1 leave KEEP and N.
        QCOMPARE(view->parameterWidgets().size(), 2);
    }

    // The fields follow the form's structure after the view was built: a removed radio member takes
    // its button along, and a parameter inserted later gets a field, inside its group, that edits it.
    void formStructureChangesReachTheView()
    {
        QueryFormTestContext context;
        auto view = makeQueryView({QStringLiteral("GUI TEXT KEEP Kept:"), QStringLiteral("GUI RADIOPARAMETERGROUP PICK R1%R2 Pick"),
                                   QStringLiteral("GUI OPTIONAL TEXT R1 First:"), QStringLiteral("GUI OPTIONAL TEXT R2 Second:"),
                                   QStringLiteral("DEFAULT_VALUE PICK R1")},
                                  &context);
        auto* pick = qobject_cast<QZYVParameterGroup*>(view->parameterNamed(QStringLiteral("PICK")));
        QVERIFY(pick && pick->findChild<QRadioButton*>(QStringLiteral("R2_radio")));
        QVERIFY(view->form()->removeParameter(QStringLiteral("R2")));
        QVERIFY(!view->parameterNamed(QStringLiteral("R2")));
        // The button is a widget of the group and not of the member, so it needs its own removal;
        // left behind, it would offer a choice that no longer exists.
        QVERIFY(!pick->findChild<QRadioButton*>(QStringLiteral("R2_radio")));
        QVERIFY(pick->findChild<QRadioButton*>(QStringLiteral("R1_radio")));

        namespace def = ui::param::def;
        // The first call names no group and the second names PICK, so LATER becomes a field of the
        // view while R3 has to appear inside the group with a radio button of its own.
        QVERIFY(view->form()->insertParameter(QString(), -1, def::Parameter(QStringLiteral("LATER"), def::TextSettings()), true));
        QVERIFY(view->form()->insertParameter(QStringLiteral("PICK"), -1, def::Parameter(QStringLiteral("R3"), def::TextSettings()), true));
        auto* later = qobject_cast<QZYVTextParameter*>(view->parameterNamed(QStringLiteral("LATER")));
        QVERIFY(later);
        QTest::keyClicks(later->lineEdit(), QStringLiteral("bridges"));
        QCOMPARE(view->form()->parameterByName(QStringLiteral("LATER"))->value(), QStringLiteral("bridges"));
        QZYVParameter* third = view->parameterNamed(QStringLiteral("R3"));
        // Being found by name is not enough: the field must also sit below the group in the widget
        // tree.
        QVERIFY(third && pick->isAncestorOf(third));
        QRadioButton* thirdRadio = pick->findChild<QRadioButton*>(QStringLiteral("R3_radio"));
        QVERIFY(thirdRadio);
        // The new button has to be joined to the others, so that choosing it sets the group's
        // value like an original member.
        thirdRadio->click();
        QCOMPARE(view->form()->parameterByName(QStringLiteral("PICK"))->value(), QStringLiteral("R3"));
        // KEEP, PICK, R1, LATER and R3: a group counts as a field of its own beside its members.
        QCOMPARE(view->parameterWidgets().size(), 5);
    }

    // Folding hides one inner widget that holds all the members, rather than the fields one by
    // one. The group starts open, and because the view is not shown here the state is asked for
    // relative to the group.
    void disclosureGroupFolds()
    {
        QueryFormTestContext context;
        auto view = makeQueryView({QStringLiteral("GUI DISCLOSUREGROUP MORE A Advanced"),
                                   QStringLiteral("GUI OPTIONAL TEXT A Setting:")},
                                  &context);
        auto* group = qobject_cast<QZYVParameterGroup*>(view->parameterNamed(QStringLiteral("MORE")));
        QCOMPARE(group->widgetKind(), QStringLiteral("disclosuregroup"));
        QZYVParameter* member = view->parameterNamed(QStringLiteral("A"));
        QCOMPARE(member->parentWidget()->objectName(), QStringLiteral("groupBody"));
        QVERIFY(group->isExpanded());
        group->setExpanded(false);
        QVERIFY(!member->parentWidget()->isVisibleTo(group));
        group->setExpanded(true);
        QVERIFY(member->parentWidget()->isVisibleTo(group));
    }

    // A line that cannot be read is left out; the form still opens with the others.
    void malformedLineLeftOut()
    {
        QueryFormTestContext context;
        auto view = makeQueryView({QStringLiteral("GUI INTEGER"), QStringLiteral("GUI TEXT GOOD Good:")}, &context);
        // The bad line is recorded as an error on the form, which still yields the field for the
        // line after it.
        QCOMPARE(view->form()->readErrors().size(), 1);
        QVERIFY(view->form()->readErrors().first().contains(QStringLiteral("1")));
        QVERIFY(view->parameterNamed(QStringLiteral("GOOD")));
        QCOMPARE(view->parameterWidgets().size(), 1);
    }

    // Linking a user parameter and creating one through the context.
    void userParameterLinks()
    {
        QueryFormTestContext context;
        auto view = makeQueryView({QStringLiteral("GUI INTEGER COUNT Count:")}, &context);
        QZYVParameter* count = view->parameterNamed(QStringLiteral("COUNT"));
        QVERIFY(count->valueKindButton());
        // The context supplies the new parameter's name. The field then holds a reference to it,
        // and the form notes it among the user parameters it created.
        QVERIFY(count->createUserParameter());
        QCOMPARE(count->widgetValue(), QStringLiteral("$(NEW_PARAM)"));
        QCOMPARE(view->form()->createdUserParameters().parameterNames(), QStringList{QStringLiteral("NEW_PARAM")});
        // The reference counts as valid in an INTEGER field, as in the last row of
        // fieldPerType_data().
        QVERIFY(count->isValueValid());

        // When the context declines, the call returns false and no second entry is added to the
        // created parameters.
        context.acceptCreation = false;
        QVERIFY(!count->createUserParameter());
        QCOMPARE(view->form()->createdUserParameters().parameterNames().size(), 1);

        // A literal-only field offers no link.
        auto literal = makeQueryView({QStringLiteral("GUI LITERAL TEXT T Text:")}, &context);
        QVERIFY(!literal->parameterNamed(QStringLiteral("T"))->valueKindButton());
    }

    // The form receives a password only when both edits agree. With abc in the first alone, the
    // field reports the difference and the form's value stays empty; the matching second entry
    // clears the message and stores abc.
    void passwordConfirmation()
    {
        QueryFormTestContext context;
        auto view = makeQueryView({QStringLiteral("GUI PASSWORD_CONFIRM P x Password:")}, &context);
        auto* field = qobject_cast<QZYVPasswordParameter*>(view->parameterNamed(QStringLiteral("P")));
        QVERIFY(field->confirmEdit());
        QCOMPARE(field->lineEdit()->echoMode(), QLineEdit::Password);
        field->lineEdit()->setText(QStringLiteral("abc"));
        QCOMPARE(field->validityMessage(), QStringLiteral("The passwords do not match"));
        QVERIFY(view->form()->parameterByName(QStringLiteral("P"))->value().isEmpty());
        field->confirmEdit()->setText(QStringLiteral("abc"));
        QVERIFY(field->isValueValid());
        QCOMPARE(view->form()->parameterByName(QStringLiteral("P"))->value(), QStringLiteral("abc"));
    }

    // A view that only shows a form (the comparison's) never puts a secret into its fields, also into
    // fields built after the call; the form keeps the value. Highlights are backgrounds and are kept.
    void maskedSecretsAndHighlights()
    {
        QueryFormTestContext context;
        auto view = makeQueryView({QStringLiteral("GUI PASSWORD_CONFIRM P x Password:"), QStringLiteral("GUI TEXT T Text:")},
                                  &context);
        // The value is set on the form itself, so updateFromQuery() is needed to carry it into the
        // fields before they are masked.
        view->form()->parameterByName(QStringLiteral("P"))->setValue(QStringLiteral("s3cret"));
        view->updateFromQuery();
        view->maskSecrets();
        auto* field = qobject_cast<QZYVPasswordParameter*>(view->parameterNamed(QStringLiteral("P")));
        QVERIFY(field->isMaskedOnly());
        QVERIFY(field->isReadOnly());
        // Eight stars stand in for the six characters of s3cret, so the mask does not give the
        // length away either.
        QCOMPARE(field->lineEdit()->text(), QStringLiteral("********"));
        QCOMPARE(field->confirmEdit()->text(), QStringLiteral("********"));
        // A refresh reads the form again, and that is where the secret could slip back into the
        // edits; the mask must hold while the form keeps the real value.
        view->updateFromQuery();
        QCOMPARE(field->lineEdit()->text(), QStringLiteral("********"));
        QCOMPARE(view->form()->parameterByName(QStringLiteral("P"))->value(), QStringLiteral("s3cret"));

        QZYVParameter* text = view->parameterNamed(QStringLiteral("T"));
        // An invalid QColor stands for no highlight, and passing one to styleLabel() further down
        // clears the style sheet again.
        QVERIFY(!text->valueHighlight().isValid() && !text->labelHighlight().isValid());
        text->styleValue(QColor(Qt::yellow));
        text->styleLabel(QColor(Qt::green));
        QCOMPARE(text->valueHighlight(), QColor(Qt::yellow));
        QVERIFY(text->label()->styleSheet().contains(QColor(Qt::green).name()));
        text->styleLabel(QColor());
        QVERIFY(text->label()->styleSheet().isEmpty());
    }

    // Test mode: a scripted answer's values are set before the answer; the record lists the form's
    // values with passwords masked. Values that leave a field wrong keep OK disabled.
    void scriptedValues_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("result");
        QTest::newRow("valid") << "5" << int(QDialog::Accepted);
        QTest::newRow("not a number") << "abc" << int(QDialog::Rejected);
    }
    void scriptedValues()
    {
        QFETCH(QString, count);
        QFETCH(int, result);
        QueryFormTestContext context;
        // The GUI TITLE line makes no input field here but gives the dialog its window title,
        // which is also the text the scripted answer is matched against.
        auto* view = makeQueryView({QStringLiteral("GUI TITLE Run Settings"), QStringLiteral("GUI INTEGER COUNT Count:"),
                                    QStringLiteral("GUI PASSWORD PW Password:")},
                                   &context)
                         .release();
        QZYVQueryDialog dialog(view);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Run Settings"));
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Run Settings");
        answer.answer = QStringLiteral("Ok");
        answer.values = {{QStringLiteral("COUNT"), count}, {QStringLiteral("PW"), QStringLiteral("hunter2")}};
        QZYVInteraction::pushAnswer(answer);
        // For abc the scripted Ok can't go through, because the button is disabled, and the dialog
        // ends as rejected.
        QCOMPARE(dialog.exec(), result);
        // The form holds the entered text even when it is wrong; validity is judged apart from
        // storing.
        QCOMPARE(view->form()->parameterByName(QStringLiteral("COUNT"))->value(), count);
        const QZYVInteractionRecord record = QZYVInteraction::last();
        QCOMPARE(record.values.value(QStringLiteral("COUNT")).toString(), count);
        QCOMPARE(record.values.value(QStringLiteral("PW")).toString(), QStringLiteral("********"));
        QVERIFY(!record.toJson().value(QStringLiteral("values")).toObject().isEmpty());
        // The whole JSON text is searched, so the password would be found under any key and not
        // just under the masked one.
        QVERIFY(!QString::fromUtf8(QJsonDocument(record.toJson()).toJson()).contains(QStringLiteral("hunter2")));
    }

    // A long form gets its fields as they come into sight (the first rows at once, more as the view is
    // scrolled towards its end) and any field asked for with the rows above it; until then its rows are
    // only parameters, still counted when the form's validity is asked.
    void longFormBuildsRowsAsTheyComeIntoSight()
    {
        QueryFormTestContext context;
        // Three batches are the least that leave rows pending after the first batch is shown and a
        // second is scrolled into sight.
        const int rows = 3 * QZYVQueryView::kEagerRows;
        QStringList lines;
        for (int i = 0; i < rows; ++i)
            lines.append(QStringLiteral("GUI OPTIONAL TEXT P%1 Prompt %1:").arg(i));
        // INNER is the one required parameter of the form and lies in the last row, as far as
        // possible from what is built at the start.
        lines << QStringLiteral("GUI DISCLOSUREGROUP TAIL INNER Tail") << QStringLiteral("GUI TEXT INNER Inner:");
        auto view = makeQueryView(lines, &context);
        view->resize(400, 300);
        view->show();
        QCOMPARE(view->parameterWidgets().size(), QZYVQueryView::kEagerRows);
        // A group counts as a single row while it is pending. With a batch of n there are 3n text
        // rows and one group row, so 2n + 1 are still waiting.
        QCOMPARE(view->pendingRows(), rows + 1 - QZYVQueryView::kEagerRows);
        // The required field far down has no row yet and still holds OK back.
        QString problem;
        // The validator asks the form's parameters and not the fields, which is why a row without
        // widgets can still fail.
        QVERIFY(!view->validator(&problem));
        QVERIFY2(problem.contains(QLatin1String("A value is required")), qPrintable(problem));

        // Scrolled to the end of what is built: the next rows come.
        QScrollBar* bar = view->findChild<QScrollArea*>(QStringLiteral("queryScroll"))->verticalScrollBar();
        // The scroll bar has no range until the layout has run, and setting it to a maximum of 0
        // would scroll nowhere.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        // The next rows are awaited, since they may be built in a later turn of the event loop and
        // not within setValue().
        QTRY_VERIFY(view->parameterWidgets().size() >= 2 * QZYVQueryView::kEagerRows);
        QVERIFY(view->pendingRows() > 0);

        // A member of the last group asked for: everything up to it is built, in form order.
        QZYVParameter* inner = view->parameterNamed(QStringLiteral("INNER"));
        QVERIFY(inner);
        QCOMPARE(view->pendingRows(), 0);
        // Once built, the group and its member count separately: all the text fields, then TAIL
        // and INNER.
        QCOMPARE(view->parameterWidgets().size(), rows + 2);
        QCOMPARE(view->parameterWidgets().at(rows - 1)->name(), QStringLiteral("P%1").arg(rows - 1));
        QVERIFY(view->focusParameter(QStringLiteral("P3")));
        // Filling the only required field makes the whole form valid, as the others are optional.
        inner->setToValue(QStringLiteral("given"));
        QVERIFY(view->isValid());
    }
};

ZYV_TEST_MAIN(TestQueryView)
#include "tst_queryview.moc"
