// A library with a thread-local of its own, opened at run time as Qt opens a plugin: each thread's
// block of its thread-locals is allocated by malloc when the thread first uses one.

namespace {

thread_local void *held = nullptr;

} // namespace

extern "C" __attribute__((visibility("default"))) void *dynamicThreadLocal()
{
    return &held;
}
