// The graphics and sound drivers are unloaded at exit, after which the leak checker cannot name
// the allocations they keep until then (so no suppression can match them). Keeping every loaded
// library in memory lets the suppressions in lsan.supp recognise the drivers' memory; the process
// ends right after anyway.
extern "C" int dlclose(void*) {
    return 0;
}
