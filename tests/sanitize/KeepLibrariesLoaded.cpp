// Linked into the sanitized test programs only. The GL driver is unloaded when the display closes,
// before the leak check runs at exit; the allocations it keeps for the life of the process then
// show no module, and no suppression can name them. Taking over dlclose keeps every library mapped
// until the process ends, so the check sees whose allocations they are.
extern "C" int dlclose(void* /*handle*/) { return 0; }
