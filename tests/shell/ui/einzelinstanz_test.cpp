/*
 * Checks single-instance detection per data directory: a second EinzelInstanz on the same
 * directory finds the listening first one and makes it emit NachVorne, while another directory
 * counts as a separate program.
 */
#include "shell/ui/einzelinstanz.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumora;

TEST(EinzelInstanz, ZweiterStartHoltDenErstenNachVorne) {
    QTemporaryDir daten, anderes;
    EinzelInstanz erste(daten.path());
    EXPECT_FALSE(erste.LaeuftSchon());
    erste.Lauschen();
    QSignalSpy nachVorne(&erste, &EinzelInstanz::NachVorne);

    EinzelInstanz zweite(daten.path());
    EXPECT_TRUE(zweite.LaeuftSchon());
    // wait runs the event loop for up to 2000 ms until the signal arrives.
    EXPECT_TRUE(nachVorne.wait(2000));

    // Another data directory is another program.
    EinzelInstanz fremd(anderes.path());
    EXPECT_FALSE(fremd.LaeuftSchon());
}
