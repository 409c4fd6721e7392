/*
 * Builds the picture of a connection from three widgets laid over one another: two connector
 * labels and, between them in the stack, a row holding the arrow label. All the work is done in
 * the constructor; afterwards callers reach the parts through the accessors and set the arrow's
 * style on the arrow label.
 */
#include "editors/qzyvarrow.h"

#include "editors/qzyvarrowlabel.h"
#include "resources/qzyvresourcemanager.h"
#include "resources/qzyvthemesettings.h"
#include "widgets/qzyvlabel.h"

#include <QHBoxLayout>
#include <QHash>
#include <QStackedLayout>

QZYVArrow::QZYVArrow(QWidget* parent) : QWidget(parent)
{
    const QString image =
        QZYVThemeSettings::instance()->findImageFile(QStringLiteral("port_input_connected"), QZYVThemeSettings::Svg);
    // Drawn once per theme picture, not once per arrow: the connection item shows an arrow per connection.
    static QHash<QString, QPixmap> drawn;
    // The cache is keyed by the picture's file, so a theme that resolves to another file gets its
    // own drawing, while arrows made under the same theme share one. Entries stay until the
    // program ends.
    auto found = drawn.constFind(image);
    if (found == drawn.constEnd())
        found = drawn.insert(image, QZYVResourceManager::getPixmapFromSVG(image, QSize(16, 16), QIcon::Normal,
                                                                          QIcon::Off, -1.0));
    const QPixmap connectorPicture = *found;
    // Sizes are in device-independent pixels: a picture of 32 pixels with a ratio of 2 counts as
    // 16. A picture that could not be drawn also counts as 16, which keeps the layout the same.
    const int pictureHeight = connectorPicture.isNull() ? 16 : int(connectorPicture.deviceIndependentSize().height());
    const int pictureWidth = connectorPicture.isNull() ? 16 : int(connectorPicture.deviceIndependentSize().width());
    const auto makeConnector = [&](Qt::Alignment alignment) {
        auto* label = new QZYVLabel(QString(), this);
        label->setPixmap(connectorPicture);
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        label->setMaximumHeight(pictureHeight);
        label->setAlignment(alignment | Qt::AlignVCenter);
        return label;
    };
    // The labels share one place in the stack, so their alignment is what sets them apart: the
    // first draws its picture at the right end, the second at the left.
    first_ = makeConnector(Qt::AlignRight);
    second_ = makeConnector(Qt::AlignLeft);
    second_->setScaledContents(false);

    arrow_ = new QZYVArrowLabel(this);
    arrow_->setAlignment(Qt::AlignVCenter);
    auto* middle = new QWidget(this);
    auto* row = new QHBoxLayout(middle);
    row->setAlignment(Qt::AlignVCenter);
    // Half a picture is left free on each side, 8 pixels for a width of 16, so the arrow ends at
    // the middle of each connector instead of at the widget's edge.
    row->addSpacing(pictureWidth / 2);
    row->addWidget(arrow_);
    row->addSpacing(pictureWidth / 2);
    row->setContentsMargins(0, 0, 0, 0);

    auto* stack = new QStackedLayout(this);
    // The default stacking mode would show just the current widget; this one keeps all three
    // visible at once.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(first_);
    stack->addWidget(middle);
    stack->addWidget(second_);
    stack->setSpacing(0);
    stack->setContentsMargins(0, 0, 0, 0);
}

#include "moc_qzyvarrow.cpp"
