// Qt's waiting checks (QTRY_VERIFY, QTRY_VERIFY2, QTRY_COMPARE), without a warning that is Qt's.
// Since Qt 6.7 the loop they share narrows the timeout's 64-bit count to int; GCC reports that at
// every place the macros expand, in our code. Here the shared loop is compiled with that one
// warning off; the check that follows it, which holds the caller's expression, still gets every
// warning. Given to every test on the compiler line (tests/CMakeLists.txt).
#pragma once

#include <QTest>

#if defined(__GNUC__) && !defined(__clang__) && QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)

// The ';' ends the loop's trailing if before the pragma that closes the region.
#define WORDROP_QTRY_LOOP(expr, timeout)                                                           \
    QT_WARNING_PUSH QT_WARNING_DISABLE_GCC("-Wconversion") QTRY_IMPL(expr, timeout);               \
    QT_WARNING_POP

#undef QTRY_VERIFY_WITH_TIMEOUT
#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                    \
    do {                                                                                           \
        WORDROP_QTRY_LOOP(expr, timeout)                                                           \
        QVERIFY(expr);                                                                             \
    } while (false)

#undef QTRY_VERIFY2_WITH_TIMEOUT
#define QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, timeout)                                \
    do {                                                                                           \
        WORDROP_QTRY_LOOP(expr, timeout)                                                           \
        QVERIFY2(expr, messageExpression);                                                         \
    } while (false)

#undef QTRY_COMPARE_WITH_TIMEOUT
#define QTRY_COMPARE_WITH_TIMEOUT(expr, expected, timeout)                                         \
    do {                                                                                           \
        WORDROP_QTRY_LOOP((expr) == (expected), timeout)                                           \
        QCOMPARE(expr, expected);                                                                  \
    } while (false)

#endif
