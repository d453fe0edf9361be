// IconLoads.cpp: the worker pool, and the hand-over of finished loads through the owner's event loop.
#include "platform/pictures/IconLoads.h"

#include "platform/pictures/IconPicture.h"

#include <QObject>
#include <QThreadPool>
#include <condition_variable>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <mutex>
#ifdef __SANITIZE_THREAD__
#include <sanitizer/tsan_interface.h>
#endif

namespace mastline {

namespace {

// The pool hands a task to its worker under a lock of Qt's own, which ThreadSanitizer cannot see (Qt is not
// built with it): these tell it so, on one address for the pool's one queue, so that what the owner wrote
// before a start is seen by the task.
#ifdef __SANITIZE_THREAD__
char g_poolQueue;
void HandToWorker()
{
    __tsan_release(&g_poolQueue);
}
void TakenByWorker()
{
    __tsan_acquire(&g_poolQueue);
}
#else
void HandToWorker() {}
void TakenByWorker() {}
#endif

// Enough threads for the loads to overlap their waits on the disk, and for a slow file not to hold up the
// rest even on one processor; few enough that the pictures being decoded at once stay within a few times
// the largest one.
constexpr int kIconWorkers = 4;

constexpr int kIdleWorkerMilliseconds = 1000;

class Workers : public QThreadPool {
public:
    Workers()
    {
        setMaxThreadCount(kIconWorkers);
        // A thread ends soon after the last load, not after the pool's default 30 s, for a bar that loads
        // icons only at a layout; not at once either, since the loads of one layout are started one by one
        // and a thread that ended between two of them would be made again.
        setExpiryTimeout(kIdleWorkerMilliseconds);
    }
};

QThreadPool& IconWorkers()
{
    static Workers workers;
    return workers;
}

// A decoder's buffers, once freed, stay in the allocator's arenas, and so in the process, long after the
// small picture they made; the free pages are handed back to the system once the last load is done. Not after
// each: trimming holds the allocator's locks, and the bar's own thread would wait.
// Under a sanitizer its own allocator stands in for glibc's, whose arenas malloc_trim would then walk while
// another worker may be setting them up (ThreadSanitizer saw it fault there): nothing to hand back.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
#define MASTLINE_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
#define MASTLINE_SANITIZER_ALLOCATOR 1
#endif
#endif

void ReturnFreedMemory()
{
#if defined(__GLIBC__) && !defined(MASTLINE_SANITIZER_ALLOCATOR)
    malloc_trim(0);
#endif
}

} // namespace

struct IconLoads::Shared {
    struct Load {
        std::size_t Index;
        Found Located; // the path, which a failure names, and the name found with it
        PictureLoad Result;
    };
    std::mutex Lock;
    std::condition_variable Finished;
    int Running {0};
    std::vector<Load> Done;
    QObject* Context {nullptr}; // where hand-overs are posted; none once the owner is gone
};

IconLoads::IconLoads(Pictures& pictures, Report& report)
    : m_pictures(pictures), m_report(report), m_shared(std::make_shared<Shared>()),
      m_context(std::make_unique<QObject>())
{
    m_shared->Context = m_context.get();
}

// Once the context is unknown to the workers, destroying it drops the hand-overs already posted to it.
IconLoads::~IconLoads()
{
    const std::lock_guard lock(m_shared->Lock);
    m_shared->Context = nullptr;
}

void IconLoads::Start(Locate locate, IconSize size, Show show)
{
    LocateNamed unnamed = [locate = std::move(locate)] { return Found {locate(), {}}; };
    ShowNamed picture = [show = std::move(show)](PicturePtr shown, const std::string&) {
        show(std::move(shown));
    };
    StartNamed(std::move(unnamed), size, std::move(picture));
}

void IconLoads::StartNamed(LocateNamed locate, IconSize size, ShowNamed show)
{
    const std::size_t load = m_waiting.size();
    m_waiting.push_back(std::move(show));
    {
        const std::lock_guard lock(m_shared->Lock);
        ++m_shared->Running;
    }
    std::function<void()> task = [shared = m_shared, &pictures = m_pictures, locate = std::move(locate), size,
                                  load, this] {
        TakenByWorker();
        Found located = locate();
        PictureLoad result = pictures.LoadIcon(located.Path, size);
        bool last = false;
        {
            const std::lock_guard lock(shared->Lock);
            shared->Done.push_back({load, std::move(located), std::move(result)});
            last = --shared->Running == 0;
            shared->Finished.notify_all();
            if (shared->Context)
                QMetaObject::invokeMethod(
                    shared->Context, [this] { HandOver(); }, Qt::QueuedConnection);
        }
        if (last)
            ReturnFreedMemory();
    };
    HandToWorker();
    IconWorkers().start(std::move(task));
}

void IconLoads::WaitUpTo(std::chrono::milliseconds budget)
{
    {
        std::unique_lock lock(m_shared->Lock);
        m_shared->Finished.wait_for(lock, budget, [this] { return m_shared->Running == 0; });
    }
    HandOver();
}

void IconLoads::HandOver()
{
    std::vector<Shared::Load> done;
    {
        const std::lock_guard lock(m_shared->Lock);
        done.swap(m_shared->Done);
    }
    for (Shared::Load& load : done)
        m_waiting[load.Index](ShownIcon(std::move(load.Result), load.Located.Path, m_report),
                              load.Located.Name);
}

void WaitForIconWorkers()
{
    IconWorkers().waitForDone();
}

} // namespace mastline
