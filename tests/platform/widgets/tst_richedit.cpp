/*
 * Covers the rich text editor in its two modes: HTML with formatting, and Markdown kept as source
 * and rendered on request. Texts go in through setText or setHtml and are compared as plain text,
 * as HTML or after a switch of mode. The static htmlOrNull decides whether some HTML has any
 * content, and Markdown rendering follows the same rule of null for nothing.
 */
#include "zyvtest.h"

#include "widgets/qzyvrichedit.h"

#include <QSignalSpy>
#include <QTextDocument>
#include <QTextEdit>

class TestRichEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void htmlOrNull_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("kept");

        QTest::newRow("empty") << QString() << false;
        // An empty editor still produces a whole HTML document, so emptiness has to be judged by
        // content and not by length.
        QTest::newRow("empty editor's html") << QTextEdit().toHtml() << false;
        QTest::newRow("blank paragraphs") << "<p> </p><p>&nbsp;</p>" << false;
        QTest::newRow("text") << "<p>Reads <b>roads</b></p>" << true;
        // An image carries no text but counts as content.
        QTest::newRow("image only") << "<p><img src=\"data:image/png;base64,AAAA\"/></p>" << true;
    }

    void htmlOrNull()
    {
        QFETCH(QString, html);
        QFETCH(bool, kept);
        const QString result = QZYVRichEdit::htmlOrNull(html);
        // Tests for null and not just for empty, since null is the answer for "no content".
        QCOMPARE(result.isNull(), !kept);
        if (kept)
            QCOMPARE(result, html);
    }

    void setTextReadsHtmlPlainAndMarkdown()
    {
        QZYVRichEdit edit;
        QSignalSpy changed(&edit, &QZYVRichEdit::textChanged);

        edit.setText(QStringLiteral("<p>a <b>bold</b> word</p>"));
        QCOMPARE(edit.toPlainText(), QStringLiteral("a bold word"));
        QVERIFY(edit.toHtml().contains(QStringLiteral("font-weight")));
        QVERIFY(!changed.isEmpty());

        // A lone "<" doesn't make the text HTML, and outside Markdown mode the stars are ordinary
        // characters.
        edit.setText(QStringLiteral("1 < 2 and *stars*"));
        QCOMPARE(edit.toPlainText(), QStringLiteral("1 < 2 and *stars*"));

        // Markdown source stays as typed; its HTML is the rendering.
        edit.setUseMarkdownEditor(true);
        edit.setText(QStringLiteral("# Title\n\n**bold**"));
        QCOMPARE(edit.toPlainText(), QStringLiteral("# Title\n\n**bold**"));
        QVERIFY(!edit.editor()->acceptRichText());
        const QString html = edit.toHtml();
        // Looks at the visible text, because markup may contain a "#" of its own, for example in a
        // colour.
        QTextDocument rendered;
        rendered.setHtml(html);
        QVERIFY(rendered.toPlainText().contains(QStringLiteral("Title")));
        QVERIFY(!rendered.toPlainText().contains(QLatin1Char('#')));
        QCOMPARE(html, QZYVRichEdit::markdownToPythonHtml(edit.toPlainText()));
    }

    void switchingModesKeepsTheText()
    {
        QZYVRichEdit edit;
        edit.setHtml(QStringLiteral("<p>plain <b>strong</b></p>"));
        edit.setUseMarkdownEditor(true);
        QVERIFY(edit.useMarkdownEditor());
        // Bold turns into ** here and back into a font weight below. Trimming ignores line ends
        // added by the conversion.
        QCOMPARE(edit.toPlainText().trimmed(), QStringLiteral("plain **strong**"));

        edit.setUseMarkdownEditor(false);
        QVERIFY(!edit.useMarkdownEditor());
        QCOMPARE(edit.toPlainText().trimmed(), QStringLiteral("plain strong"));
        QVERIFY(edit.toHtml().contains(QStringLiteral("font-weight")));
    }

    void emptyMarkdownRendersToNull()
    {
        QVERIFY(QZYVRichEdit::markdownToPythonHtml(QStringLiteral("  \n")).isNull());
        QZYVRichEdit edit;
        edit.setUseMarkdownEditor(true);
        QVERIFY(QZYVRichEdit::htmlOrNull(edit.toHtml()).isNull());
    }

    void editableAndReadOnly()
    {
        QZYVRichEdit edit;
        edit.setEditable(false);
        QVERIFY(edit.isReadOnly());
        // Drops would change the text as well, so they follow the editable state.
        QVERIFY(!edit.editor()->acceptDrops());
        edit.setEditable(true);
        QVERIFY(!edit.isReadOnly());
        QVERIFY(edit.editor()->acceptDrops());
        edit.setReadOnly(true);
        QVERIFY(edit.editor()->isReadOnly());
    }
};

ZYV_TEST_MAIN(TestRichEdit)
#include "tst_richedit.moc"
