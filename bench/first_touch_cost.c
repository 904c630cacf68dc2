/* Prints what the first write to a freshly mapped 4 KiB page costs on this machine, in
 * microseconds: the time to write one byte into each page of a fresh small-page mapping, less
 * the time for the same writes once the pages exist. The median of several rounds. */
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>

enum { kPages = 16384, kPage = 4096, kRounds = 9 };

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

static double TouchAll(volatile unsigned char* p) {
    const double start = Now();
    for (size_t i = 0; i < kPages; ++i) p[i * kPage] = 1;
    return Now() - start;
}

static int Ascending(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

int main(void) {
    double cost[kRounds];
    for (int r = 0; r < kRounds; ++r) {
        unsigned char* p = mmap(NULL, (size_t)kPages * kPage, PROT_READ | PROT_WRITE,
                                MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return 1;
        madvise(p, (size_t)kPages * kPage, MADV_NOHUGEPAGE);
        const double fresh = TouchAll(p);
        const double warm = TouchAll(p);
        cost[r] = (fresh - warm) / kPages;
        munmap(p, (size_t)kPages * kPage);
    }
    qsort(cost, kRounds, sizeof cost[0], Ascending);
    printf("%.2f\n", cost[kRounds / 2]);
    return 0;
}
