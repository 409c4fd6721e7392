/*
 * Makes the notifier on the first call and never deletes it.
 */
#include "gallery/qzyvtgnotifier.h"

QZYVTgNotifier* QZYVTgNotifier::instance()
{
    static QZYVTgNotifier* notifier = new QZYVTgNotifier;
    return notifier;
}

#include "moc_qzyvtgnotifier.cpp"
