#!/usr/bin/env python3
"""Writes words.txt: the fixed sample of the intelligibility benchmark.

300 words drawn with seed 27 from the distinct words (lower case) of the
shipped books data/gre.dst and data/cet4.dst that the recogniser's US English
dictionary knows (7,198 words). Run from the top of the repository:
    bench/intelligibility/make_sample.py /usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict
"""
import random
import sys

SEED = 27
COUNT = 300


def book_words():
    words = set()
    for book in ("data/gre.dst", "data/cet4.dst"):
        with open(book, "rb") as f:
            for line in f.read().decode("gb18030").splitlines():
                if "[" in line:
                    word = line.split("[", 1)[0].strip().lower()
                    if word:
                        words.add(word)
    return words


def main():
    with open(sys.argv[1], encoding="latin-1") as f:
        known = {line.split()[0] for line in f if line.strip()}
    pool = sorted(w for w in book_words() if w in known)
    sample = random.Random(SEED).sample(pool, COUNT)
    with open("bench/intelligibility/words.txt", "w") as f:
        f.write("\n".join(sample) + "\n")
    print(f"{len(pool)} words in the pool, {COUNT} drawn")


if __name__ == "__main__":
    main()
