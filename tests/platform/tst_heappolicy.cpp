#include "platform/heappolicy.h"

#include <QTest>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr std::size_t BigBlock = 4 * 1024 * 1024; // what a sound's play buffer takes

// Keeps the compiler from pairing a malloc with its free and dropping both.
void *volatile g_sink = nullptr;

#if defined(__GLIBC__)
// Free space the heap keeps instead of giving it back to the system.
std::size_t keptFree()
{
    return mallinfo2().fordblks;
}

// Uses and frees a big block, as playing a sound does, then `size` bytes; returns how much
// free space the heap keeps afterwards.
std::size_t keptAfterABigBlockAnd(std::size_t size)
{
    for (const std::size_t n : {BigBlock, size}) {
        void *block = std::malloc(n);
        std::memset(block, 1, n);
        g_sink = block;
        std::free(block);
    }
    return keptFree();
}

// What the heap may keep at its top for the next blocks, and the odd gap from start-up.
constexpr std::size_t Slack = 512 * 1024;
#endif

} // namespace

class tst_HeapPolicy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void withoutItABigFreeDrawsLargeBlocksIntoTheHeap();
    void largeBlocksGoBackWhenFreed_data();
    void largeBlocksGoBackWhenFreed();

private:
    std::size_t m_keptWithoutPolicy = 0;
    bool m_applied = false;
};

void tst_HeapPolicy::initTestCase()
{
#if defined(__GLIBC__)
    m_keptWithoutPolicy = keptAfterABigBlockAnd(1024 * 1024);
#endif
    m_applied = heappolicy::keepLargeBlocksOutOfTheHeap();
#if defined(__GLIBC__)
    // What the run above left at the heap's top would hide what the policy does.
    malloc_trim(0);
#endif
}

// The fault the policy is there for; if this C library does not have it, there is nothing
// to show.
void tst_HeapPolicy::withoutItABigFreeDrawsLargeBlocksIntoTheHeap()
{
#if defined(__GLIBC__)
    if (m_keptWithoutPolicy <= Slack)
        QSKIP("this C library keeps large blocks out of the heap by itself");
    QVERIFY(m_applied);
#else
    QVERIFY(!m_applied);
    QSKIP("no heap setting on this C library");
#endif
}

void tst_HeapPolicy::largeBlocksGoBackWhenFreed_data()
{
    QTest::addColumn<std::size_t>("size");
    QTest::newRow("512 KB") << std::size_t(512 * 1024);
    QTest::newRow("1 MB") << std::size_t(1024 * 1024);
    QTest::newRow("just below the big block") << BigBlock - 4096;
    QTest::newRow("the big block itself") << BigBlock;
}

void tst_HeapPolicy::largeBlocksGoBackWhenFreed()
{
#if defined(__GLIBC__)
    QFETCH(std::size_t, size);
    QVERIFY(m_applied);
    // Again and again, as a day of buzzers does.
    for (int i = 0; i < 3; ++i) {
        const std::size_t kept = keptAfterABigBlockAnd(size);
        QVERIFY2(kept <= Slack, qPrintable(QStringLiteral("round %1: %2 bytes kept").arg(i + 1).arg(kept)));
    }
#else
    QSKIP("no heap setting on this C library");
#endif
}

QTEST_GUILESS_MAIN(tst_HeapPolicy)
#include "tst_heappolicy.moc"
