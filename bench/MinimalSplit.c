/* The least a split can do when its parts are written one after another, each whole before
 * the next is made: create a part, fill it with copy_file_range, close it. bench/run times
 * mervaro-cli against it as the floor of that rule on this machine.
 *
 *   MinimalSplit SOURCE PREFIX KILOBYTES
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s SOURCE PREFIX KILOBYTES\n", argv[0]);
        return 2;
    }
    const long long part = atoll(argv[3]) * 1024;
    const int source = open(argv[1], O_RDONLY);
    struct stat status;
    if (part <= 0 || source < 0 || fstat(source, &status) != 0) {
        perror(argv[1]);
        return 1;
    }
    char name[4096];
    long long left = status.st_size;
    for (long number = 1; left > 0; ++number) {
        snprintf(name, sizeof name, "%sSection%ld.mvr", argv[2], number);
        const int target = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (target < 0) {
            perror(name);
            return 1;
        }
        for (long long want = left < part ? left : part; want > 0;) {
            const ssize_t copied = copy_file_range(source, NULL, target, NULL, (size_t)want, 0);
            if (copied <= 0) {
                perror(name);
                return 1;
            }
            want -= copied;
            left -= copied;
        }
        if (close(target) != 0) {
            perror(name);
            return 1;
        }
    }
    return 0;
}
