#!/usr/bin/env python3
"""Rewrites a lesson kept as stores.json + texts/ + pictures/ (the program's earlier form) as a
lesson folder in the teacher's format (lesson.json + texts/ + pictures/).

    from-stores.py OLD_FOLDER NEW_FOLDER

The built-in lesson was converted once with it; `zorvik-lesson convert` does the same for a
teacher's folder."""
import json, os, shutil, sys

TEACHER_MENUS = ["Допълнителен материал", "Използвана литература & Internet site",
                 "Държавни образователни изисквания", "Продължителност на урока", "Цел на урока",
                 "Междупредметни връзки", "Вътрешно предметни връзки", "Необходими пособия",
                 "Ход на урока"]
AUTHOR_MENUS = ["Спонсор", "Автор на урока", "За програмата"]
# The teacher's page "Продължителност на урока" recommends these times (seconds the pupil gets).
RECOMMENDED = {1: (20, 7), 7: (90, 30), 2: (120, 40), 14: (120, 40), 3: (150, 50),
               4: (150, 50), 8: (150, 50), 12: (150, 50), 5: (180, 60), 9: (180, 60),
               13: (180, 60), 6: (240, 80), 15: (240, 80), 10: (300, 100), 11: (300, 100)}


def number(text):
    t = text.strip()
    return int(t) if t.isdigit() else 0


def main(old, new):
    s = json.load(open(os.path.join(old, "stores.json"), encoding="utf-8"))
    os.makedirs(os.path.join(new, "texts"), exist_ok=True)
    os.makedirs(os.path.join(new, "pictures"), exist_ok=True)

    def copy_text(name, to):
        src = os.path.join(old, "texts", name)
        if not os.path.exists(src):
            return None
        shutil.copyfile(src, os.path.join(new, to))
        return to

    def write_lines(lines, to):
        with open(os.path.join(new, to), "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(lines) + "\n")
        return to

    desc = s.get("Grafika_Opisanie", {})
    pictures = []
    for n in range(1, 19):
        for ending in (".gif", ".jpg"):
            src = os.path.join(old, "pictures", "G%02d%s" % (n, ending))
            if os.path.exists(src):
                to = "pictures/picture-%02d%s" % (n, ending)
                shutil.copyfile(src, os.path.join(new, to))
                pictures.append({"number": n, "file": to, "description": desc.get("G%02d" % n, "")})
                break
    authors_picture = None
    for ending in (".gif", ".jpg"):
        src = os.path.join(old, "pictures", "W2" + ending)
        if os.path.exists(src):
            to = "pictures/authors" + ending
            shutil.copyfile(src, os.path.join(new, to))
            authors_picture = {"file": to, "description": desc.get("W2", "")}
            break

    plan = s["Plan_Zorvik(0)"]
    reading = s["Wremena(2)"]
    points = []
    for i in range(1, len(plan)):
        p = {"title": plan[i][4:]}
        t = copy_text("Podtochki_%02d.txt" % i, "texts/point-%02d.txt" % i)
        if t:
            p["text"] = t
        p["picture"] = number(s["Spi_GR(3)"][i])
        p["readingTime"] = number(reading[i])
        points.append(p)

    terms = []
    names = s["glos_All(0)"]
    for i in range(1, len(names)):
        t = {"name": names[i]}
        d = copy_text("Glos_%02d.txt" % i, "texts/term-%02d.txt" % i)
        if d:
            t["definition"] = d
        t["picture"] = number(s["Spi_GR(0)"][i])
        terms.append(t)

    catalogue = s["Uslowie_L(0)"]
    tasks = []
    for k in range(1, len(catalogue)):
        task = {"label": catalogue[k], "level": number(s["Wremena(4)"][k]),
                "type": s["Wremena(6)"][k]}
        lines = s.get("Uslowie_L(%d)" % k, [])
        if lines:
            first, sol = number(s["Redowe_L(1)"][k]), number(s["Redowe_L(2)"][k])
            statement = lines[first:sol]
            while statement and statement[-1] == "":
                statement.pop()
            task["guidance"] = lines[0]
            task["statement"] = write_lines(statement, "texts/task-%02d-statement.txt" % k)
            if lines[sol:]:
                task["solution"] = write_lines(lines[sol:], "texts/task-%02d-solution.txt" % k)
        task["picture"] = number(s["Spi_GR(1)"][k])
        task["solutionPicture"] = number(s["Spi_GR(2)"][k])
        if k in RECOMMENDED:
            task["recommendedTimeLimit"], task["recommendedGuidanceDelay"] = RECOMMENDED[k]
        tasks.append(task)

    teacher = [{"menu": TEACHER_MENUS[i - 1], "text": copy_text("Dopyln_M_%d.txt" % i, "texts/teacher-%d.txt" % i)}
               for i in range(1, 10)]
    authors = [{"menu": AUTHOR_MENUS[i - 1], "text": copy_text("Reklama_Par_%d.txt" % i, "texts/authors-%d.txt" % i)}
               for i in range(1, 4)]
    version = number(s["List_Ur(3)"][3])
    lesson = {"format": 1, "name": s["Spi_GR(2)"][0], "topic": plan[0],
              "version": "%d.%02d" % (version // 100, version % 100), "date": s["List_Ur(3)"][10],
              "tasksWindowCaption": "Велдар - задачи + речник",
              "pictures": pictures}
    if authors_picture:
        lesson["authorsPicture"] = authors_picture
    lesson.update({"points": points, "terms": terms, "offeredTasks": number(catalogue[0]),
                   "tasks": tasks, "teacherTexts": teacher, "authorTexts": authors})
    with open(os.path.join(new, "lesson.json"), "w", encoding="utf-8", newline="\n") as f:
        json.dump(lesson, f, ensure_ascii=False, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
