#pragma once
// The four mappings between the server's state codes, the state pictures and
// the orders the console sends back. The routines that take a text compare
// it whole with the decimal text of each code: " 7" or "07" is any other
// code. None of them fails: an unknown value gives the last row's value.

#include <QString>

// Agent state code → state picture 1..15.
qint32 etatAgentVersImage(const QString& code);
// State picture → family 0..3 (the agent order: 0 out of service, 1 in
// service, 2 complementary work, 3 momentary absence).
qint32 familleEtat(qint32 image);
// Group state code → group picture 1..3.
qint32 etatGroupeVersImage(const QString& code);
// Group picture text → group order 0..2.
qint32 imageVersOrdreGroupe(const QString& image);
