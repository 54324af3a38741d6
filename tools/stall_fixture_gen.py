#!/usr/bin/env python3
"""stall_fixture_gen.py: finds a puzzle on which the four single-placement rules stall with many two-choice
boxes, for the search fixture and benchmark. Usage: stall_fixture_gen.py [seed] [min] [max]"""
import random
import sys

UNITS = [[9 * r + c for c in range(9)] for r in range(9)] + [[9 * r + c for r in range(9)] for c in range(9)] + \
        [[27 * (s // 3) + 3 * (s % 3) + 9 * (k // 3) + k % 3 for k in range(9)] for s in range(9)]
PEERS = [set(b for u in UNITS if i in u for b in u) - {i} for i in range(81)]


def choices(grid):
    return [0 if grid[i] else sum(1 << (d - 1) for d in range(1, 10) if all(grid[p] != d for p in PEERS[i]))
            for i in range(81)]


def rules(grid):
    """Runs the rules to their stall; returns the grid left."""
    grid = list(grid)
    while True:
        ch = choices(grid)
        placed = False
        for i in range(81):
            if ch[i] and ch[i] & (ch[i] - 1) == 0:
                grid[i] = ch[i].bit_length()
                placed = True
                break
        if placed:
            continue
        for unit in UNITS[18:] + UNITS[9:18] + UNITS[:9]:
            for d in range(1, 10):
                boxes = [i for i in unit if ch[i] >> (d - 1) & 1]
                if len(boxes) == 1:
                    grid[boxes[0]] = d
                    placed = True
                    break
            if placed:
                break
        if not placed:
            return grid


def full_grid(rng):
    grid = [0] * 81

    def fill(i):
        if i == 81:
            return True
        digits = list(range(1, 10))
        rng.shuffle(digits)
        for d in digits:
            if all(grid[p] != d for p in PEERS[i]):
                grid[i] = d
                if fill(i + 1):
                    return True
        grid[i] = 0
        return False

    fill(0)
    return grid


def passing_perms(grid):
    ch = choices(grid)
    duals = [i for i in range(81) if bin(ch[i]).count("1") == 2][:20]
    count = 0

    def walk(k, g):
        nonlocal count
        if k == len(duals):
            count += 1
            return
        i = duals[k]
        for d in range(1, 10):
            if ch[i] >> (d - 1) & 1:
                r, c = i // 9, i % 9
                if all(g[9 * r + x] != d for x in range(9)) and all(g[9 * x + c] != d for x in range(9)):
                    g[i] = d
                    walk(k + 1, g)
                    g[i] = 0

    walk(0, list(grid))
    return len(duals), count


def main():
    seed = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    low = int(sys.argv[2]) if len(sys.argv) > 2 else 18
    high = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    rng = random.Random(seed)
    while True:
        solution = full_grid(rng)
        puzzle = list(solution)
        order = list(range(81))
        rng.shuffle(order)
        for i in order:
            kept = puzzle[i]
            puzzle[i] = 0
            stalled = rules(puzzle)
            if 0 in stalled:
                ch = choices(stalled)
                n = sum(1 for x in ch if bin(x).count("1") == 2)
                if low <= n <= high:
                    duals, passing = passing_perms(stalled)
                    print(f"# {n} two-choice boxes, {passing} of 2^{duals} perms pass the check", file=sys.stderr)
                    for r in range(9):
                        print("".join(str(d) if d else "0" for d in puzzle[9 * r:9 * r + 9]))
                    return
                if n > high:
                    puzzle[i] = kept


if __name__ == "__main__":
    main()
