#!/usr/bin/env python3
"""The manual the build makes (QuorvelManual.pdf) read by outside programs,
as a user's manual in Japanese: qpdf finds no damage, pdfinfo its title and
a sane number of A4 pages, pdffonts every face embedded with the Japanese
one among them, pdftotext every heading of its source and the first-hour
tasks in Japanese, the contents' page numbers where the headings are, every
button of the icon pages by its name, and no build or developer command;
pdfimages the button pictures and the icon pages' pictures, and pdftoppm a
page with an icon page drawn in colour.  With the tool that makes it, a
source that shows a button the icon pages lack, or puts it on another page,
is refused.

    make_manual_test.py MANUAL.pdf docs/manual/manual.md PopUpA.CTL [qv_make_manual]

Ends with 77 (skipped) when qpdf or poppler-utils is missing."""
import csv
import glob
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile

# What a user's manual does not tell: how to build, test or package the
# program.
DEVELOPER_WORDS = ("./run", "./test", "cmake", "ninja", "ctest", "gtest", "scripts/",
                   "make-medium", "build/", "docs/using.md", "gyz_roundtrip",
                   "engine_convert", "QV_", "--target")

# The first hour, chapter by chapter, as the manual names the tasks.
FIRST_HOUR = ("最初の画面", "アイコンメニュー", "メッセージ行", "情報シート", "線を引く",
              "長方形を描く", "円と円弧を描く", "スナップ", "範囲で消す", "移動", "複写", "回転",
              "鏡像", "レイヤと色", "文字を書く", "寸法を入れる", "元に戻す", "やり直し",
              "名前を付けて保存", "DXF", "DWG", "jww", "印刷ﾌﾟﾚﾋﾞｭｰ", "縮尺通り", "ＰＤＦ出力",
              "マウスとキー", "入力コマンド", "環境設定", "ファイルの形式")


def run(*args):
    return subprocess.run(args, check=True, capture_output=True).stdout.decode("utf-8", "replace")


def squeezed(text):
    return re.sub(r"\s+", "", text)


def headings_of(source):
    out = []
    for line in source.splitlines():
        m = re.match(r"^(#+)\s+(.*)$", line)
        if m:
            out.append((len(m.group(1)), m.group(2).replace("`", "").strip()))
    return out


def button_names(ctl_path):
    with open(ctl_path, "rb") as f:
        rows = list(csv.reader(io.StringIO(f.read().decode("cp932"))))
    return [r[5].strip() if len(r) > 5 else "" for r in rows]


def refused_sources(tool, system_folder):
    """A button no icon page has, a button under another name, a page past
    the last one and a button said to be on another page than its own stop
    the tool, each named, and no manual is written."""
    failures = []
    cases = (("![](icon:J99999)", "no button runs J99999"),
             ("![円](icon:J13)", "the button of J13 is 「中心指定円」, not 「円」"),
             ("![](page:99)", "no icon page 99"),
             ("ページ 2 の ![中心指定円](icon:J13)", "J13 is on icon page 5, not 2"))
    with tempfile.TemporaryDirectory() as d:
        for picture, said in cases:
            with open(d + "/manual.md", "w", encoding="utf-8") as f:
                f.write("# マニュアル\n\n手順 " + picture + "\n")
            r = subprocess.run([tool, d + "/manual.md", system_folder, d + "/manual.pdf"], capture_output=True,
                               env=dict(os.environ, QT_QPA_PLATFORM="offscreen", ASAN_OPTIONS="detect_leaks=0"))
            if r.returncode != 1 or said not in r.stderr.decode("utf-8", "replace") or os.path.exists(d + "/manual.pdf"):
                failures.append("%s: exit %d, %s" % (picture, r.returncode, r.stderr.decode("utf-8", "replace")))
    return failures


def main():
    manual, source_path, ctl = sys.argv[1], sys.argv[2], sys.argv[3]
    tools = ("qpdf", "pdfinfo", "pdffonts", "pdftotext", "pdfimages", "pdftoppm")
    if any(shutil.which(t) is None for t in tools):
        # Under CI (CI=true) ./test has installed them: a failure there.
        under_ci = os.environ.get("CI") in ("true", "1")
        print("%s qpdf or poppler-utils is missing (scripts/install-deps installs them)" %
              ("FAIL" if under_ci else "skipped:"))
        return 1 if under_ci else 77
    failures = []
    with open(source_path, encoding="utf-8") as f:
        source = f.read()
    names = button_names(ctl)
    icon_pages = len(names) // 20

    check = subprocess.run(["qpdf", "--check", manual], capture_output=True).stdout.decode()
    if "No syntax or stream encoding errors" not in check:
        failures.append("qpdf: " + check)

    info = run("pdfinfo", manual)
    if not re.search(r"^Title:\s+Quorvel-CAD マニュアル$", info, re.M):
        failures.append("title: " + info)
    if not re.search(r"^Page size:\s+595(\.\d+)? x 842(\.\d+)? pts \(A4\)", info, re.M):
        failures.append("page size: " + info)
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    if not 10 <= pages <= 60:
        failures.append("%d pages" % pages)

    fonts = run("pdffonts", manual).splitlines()[2:]
    if not any("IPA" in f for f in fonts):
        failures.append("no IPA face: %s" % fonts)
    for f in fonts:
        if f.split()[-5] != "yes":  # the "emb" column
            failures.append("not embedded: " + f)

    # In the order the text is drawn: a table's cells one after another.
    page_texts = [squeezed(run("pdftotext", "-raw", "-enc", "UTF-8", "-f", str(p), "-l", str(p), manual, "-"))
                  for p in range(1, pages + 1)]
    text = "".join(page_texts)
    japanese = len(re.findall(r"[\u3040-\u30ff\u4e00-\u9fff]", text))
    if japanese < len(text) // 3:
        failures.append("not a Japanese text: %d of %d characters" % (japanese, len(text)))

    # Every heading of the source, the first-hour tasks and every button of
    # the icon pages by its name, whitespace aside (a long one wraps).
    headings = headings_of(source)
    for _, h in headings:
        if squeezed(h) not in text:
            failures.append("heading missing: " + h)
    for word in FIRST_HOUR:
        if squeezed(word) not in text:
            failures.append("first-hour word missing: " + word)
    for n in range(1, icon_pages + 1):
        if "ページ%d" % n not in text:
            failures.append("icon page %d missing" % n)
    for name in sorted(set(n for n in names if n)):
        if squeezed(name) not in text:
            failures.append("button missing: " + name)
    for word in DEVELOPER_WORDS:
        if word in source or squeezed(word) in text:
            failures.append("developer's word in the manual: " + word)

    # The contents on the first page: each part and chapter with the page
    # its heading starts on.
    listed = [(level, h) for level, h in headings if level <= 2][1:]
    contents = {}
    for line in run("pdftotext", "-enc", "UTF-8", "-layout", "-f", "1", "-l", "1", manual, "-").splitlines():
        m = re.match(r"^(.*\S)\s+(\d+)\s*$", line)
        if m:
            contents[squeezed(m.group(1))] = int(m.group(2))
    for level, h in listed:
        on = contents.get(squeezed(h))
        if on is None:
            failures.append("not in the contents: " + h)
        elif not 1 <= on <= pages or squeezed(h) not in page_texts[on - 1]:
            failures.append("contents: %s is not on page %d" % (h, on))

    # The pictures: a button 18 x 18 pixels, one for every button the
    # tables of the icon pages show and the steps name; an icon page 308 x
    # 384 (drawn four times larger), one for each the source shows.
    images = [l.split() for l in run("pdfimages", "-list", manual).splitlines()[2:]]
    # (A page's first button, with the page's number on it, is drawn four
    # times larger too.)
    buttons = [i for i in images if i[3] == i[4] and i[3] in ("18", "72")]
    shown = sum(1 for n in names if n) + len(re.findall(r"\]\(icon:", source))
    if len(buttons) < shown:
        failures.append("%d button pictures, %d shown" % (len(buttons), shown))
    page_pictures = [i for i in images if i[3] == "308" and i[4] == "384"]
    if len(page_pictures) != len(re.findall(r"\]\(page:", source)):
        failures.append("%d icon-page pictures" % len(page_pictures))

    # The page with icon page 1 rendered: ink of text and colour of the
    # buttons on white.
    first = next((p for p, t in enumerate(page_texts[1:], 2) if "2.アイコンメニュー" in t), 2)
    with tempfile.TemporaryDirectory() as d:
        subprocess.run(["pdftoppm", "-r", "50", "-f", str(first), "-l", str(first), manual, d + "/page"], check=True)
        with open(glob.glob(d + "/page-*.ppm")[0], "rb") as f:
            data = f.read()
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
        pixels = data[header.end():]
        rgb = [pixels[i:i + 3] for i in range(0, len(pixels), 3)]
        dark = sum(1 for p in rgb if max(p) < 100)
        coloured = sum(1 for p in rgb if max(p) - min(p) > 80)
        if dark < 2000 or coloured < 200:
            failures.append("page %d: %d dark and %d coloured pixels" % (first, dark, coloured))

    if len(sys.argv) > 4:
        failures += refused_sources(sys.argv[4], os.path.dirname(ctl))

    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
