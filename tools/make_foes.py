#!/usr/bin/env python3
"""Writes the foes' content from one table: assets/rigs/foes.json (skins),
assets/animation/foes.json (clips and controllers) and assets/templates/foes.json (the 41 enemy
templates, the 48 boss templates, their skill balls and the boss projectile).

Run it after changing a row; the generated files are committed so the game never runs it."""
import colorsys
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INK = "#160f2e"

SOUNDS = ["foe_punch_1", "foe_punch_2", "foe_hurt", "foe_charge", "foe_block", "foe_flash_begin",
          "foe_flash_attack", "foe_death", "foe_skill_1", "foe_sword", "foe_beam", "foe_shoot",
          "foe_kam", "foe_spirit_boom", "foe_skill_3_begin"]

# One hue per chapter, so each chapter's roster and its bosses read as one band of foes.
CHAPTER_HUES = [0.6, 0.08, 0.33, 0.0, 0.75, 0.12, 0.48, 0.9]
HAIRS = [
    [[-0.28, 0.3], [-0.2, 0.58], [0.05, 0.64], [0.26, 0.5], [0.22, 0.38], [0.0, 0.46], [-0.12, 0.36]],
    [[-0.3, 0.32], [-0.42, 0.72], [-0.1, 0.6], [0.0, 0.86], [0.12, 0.6], [0.34, 0.7], [0.26, 0.36]],
    [[-0.3, 0.45], [-0.22, 0.62], [-0.12, 0.5], [0.0, 0.66], [0.1, 0.5], [0.22, 0.62], [0.3, 0.45]],
    [[-0.27, 0.34], [-0.55, 0.55], [-0.35, 0.62], [-0.05, 0.66], [0.24, 0.52], [0.2, 0.36]],
    [[-0.26, 0.36], [-0.52, 0.5], [-0.48, 0.28], [-0.2, 0.22]],
]
BASES = ["hero", "shadow_ninja", "brute"]


def hexc(h, s, v):
    r, g, b = colorsys.hsv_to_rgb(h % 1.0, max(0, min(1, s)), max(0, min(1, v)))
    return "#%02x%02x%02x" % (int(r * 255), int(g * 255), int(b * 255))


def skin(name, base, hue, k, boss):
    """A skin: the chapter's hue, shifted per fighter; bosses get darker armour and bright trim."""
    h = hue + 0.05 * ((k % 3) - 1)
    top = hexc(h, 0.75, 0.85 if not boss else 0.55)
    top_dark = hexc(h, 0.8, 0.65 if not boss else 0.4)
    trousers = hexc(h + 0.5, 0.45, 0.35 + 0.05 * (k % 3))
    trousers_dark = hexc(h + 0.5, 0.5, 0.28 + 0.05 * (k % 3))
    tones = ["#f2c29b", "#d9a07a", "#a8734f", "#e8b48a", "#c68b62"]
    # Brutes are the monsters of the roster: tinted hides instead of human skin.
    monster = ["#8fd16f", "#b7c4e8", "#e88f7a", "#c9a0e8"]
    skin_tone = monster[k % len(monster)] if base == "brute" else tones[(k + int(hue * 10)) % len(tones)]
    hair = hexc(h + 0.3, 0.6, 0.3 + 0.15 * (k % 4)) if not boss else hexc(h + 0.15, 0.9, 1.0)
    trim = hexc(h + 0.5, 0.9, 1.0)
    parts = {
        "torso": {"fill": top},
        "arm_back_upper": {"fill": top_dark},
        "arm_front_upper": {"fill": top},
        "leg_back_upper": {"fill": trousers_dark},
        "leg_front_upper": {"fill": trousers},
        "leg_back_lower": {"fill": trousers_dark},
        "leg_front_lower": {"fill": trousers},
        "hair": {"points": HAIRS[(k + (3 if boss else 0)) % len(HAIRS)], "fill": hair},
        "band": {"fill": trim},
        "belt": {"fill": trim if boss else "#1c1a24"},
    }
    if base != "shadow_ninja":
        parts["head"] = {"fill": skin_tone}
        parts["arm_back_lower"] = {"fill": skin_tone}
        parts["arm_front_lower"] = {"fill": skin_tone}
    if boss:
        # Shoulder armour: broader upper arms and fists in the trim colour.
        parts["arm_back_upper"]["size"] = [0.3, 0.5]
        parts["arm_front_upper"]["size"] = [0.3, 0.5]
        parts["fist_back"] = {"fill": trim}
        parts["fist_front"] = {"fill": trim}
        parts["eye"] = {"fill": "#ff4b5c", "size": [0.1, 0.07]}
    return {"name": name, "base": base, "parts": parts}


def enemies():
    """The 41 ordinary enemies: 21 of the first roster list, 12 of the second, 8 of the third."""
    rows = []
    # Which chapter each roster entry belongs to (its slot in the chapter table).
    ch1 = [1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 7, 8, 8, 8]
    ch2 = [1, 2, 3, 4, 5, 5, 6, 6, 7, 7, 8, 8]
    ch3 = [1, 2, 3, 4, 5, 6, 7, 8]
    for i, c in enumerate(ch1):
        rows.append(("Enemy_A%02d" % (i + 1), c, i, "hero" if i % 2 == 0 else "shadow_ninja", 1.0 + 0.01 * (i % 3), False))
    for i, c in enumerate(ch2):
        # The second roster's fighters turn elite from chapter 5 on.
        rows.append(("Enemy_B%02d" % (i + 1), c, i + 21, "shadow_ninja", 1.05, c >= 5))
    for i, c in enumerate(ch3):
        # The heavy of each chapter: a brute, elite from chapter 2 on.
        rows.append(("Enemy_C%02d" % (i + 1), c, i + 33, "brute", 1.12, c >= 2))
    return rows


def bosses():
    rows = []
    for i in range(48):
        c = i // 6 + 1  # story: six bosses per chapter
        t = i / 47.0
        rows.append({
            "name": "Boss_%02d" % (i + 1), "chapter": c, "k": i, "base": BASES[i % 3],
            "scale": round(1.3 + 0.3 * t, 3),
            "x_Health_Main_Boss": round(0.8 + 0.7 * t, 3),
            "skill_2_PhanTram_Damage": round(1.0 + 0.8 * t, 3),
            "skill_3_PhanTram_Damage": round(1.2 + 1.0 * t, 3),
            "pos_Skill_3_Spawn": [1.2, 1.1],
            "skill_1_Need_Score": 3, "skill_2_Need_Score": 2 if i < 24 else 3,
        })
    return rows


# ----------------------------------------------------------------------------------------- clips
ARM_F = "Body/Pose/hips/torso/upper_arm_front"
ARM_F_LOW = ARM_F + "/lower_arm_front"
ARM_B = "Body/Pose/hips/torso/upper_arm_back"
ARM_B_LOW = ARM_B + "/lower_arm_back"
LEG_F = "Body/Pose/hips/upper_leg_front"
LEG_F_LOW = LEG_F + "/lower_leg_front"
LEG_B = "Body/Pose/hips/upper_leg_back"
LEG_B_LOW = LEG_B + "/lower_leg_back"
TORSO = "Body/Pose/hips/torso"
HIPS = "Body/Pose/hips"
POSE = "Body/Pose"


def tr(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys}


def window(path, a, b, length):
    return tr(path, "active", [[0, False], [a, True], [b, False]])


def clip(name, length, events=(), tracks=()):
    return {"name": name, "length": length, "events": [{"time": t, "call": c} for t, c in events], "tracks": list(tracks)}


def foe_clips(p):
    """Clips of one side (p = "E" enemy, "B" boss); the boss's are a touch faster and heavier."""
    boss = p == "B"
    f = 0.85 if boss else 1.0
    n = lambda s: "%s_%s" % ("Boss" if boss else "Foe", s)
    r = lambda x: round(x * f, 3)
    out = []
    out.append(clip(n("Idle"), 1.0, tracks=[
        tr(TORSO, "rotation", [[0, -4], [0.5, -7], [1.0, -4]]),
        tr(HIPS, "y", [[0, 1.02], [0.5, 0.98], [1.0, 1.02]])]))
    out.append(clip(n("Walk"), 0.5, tracks=[
        tr(LEG_F, "rotation", [[0, 35], [0.25, -25], [0.5, 35]]),
        tr(LEG_B, "rotation", [[0, -25], [0.25, 35], [0.5, -25]]),
        tr(LEG_F_LOW, "rotation", [[0, -10], [0.25, -40], [0.5, -10]]),
        tr(ARM_F, "rotation", [[0, 10], [0.25, 50], [0.5, 10]]),
        tr(ARM_B, "rotation", [[0, 60], [0.25, 20], [0.5, 60]]),
        tr(HIPS, "y", [[0, 1.02], [0.125, 1.07], [0.25, 1.02], [0.375, 1.07], [0.5, 1.02]])]))
    out.append(clip(n("Back"), 0.4, tracks=[
        tr(LEG_F, "rotation", [[0, -20], [0.2, 30], [0.4, -20]]),
        tr(LEG_B, "rotation", [[0, 30], [0.2, -20], [0.4, 30]]),
        tr(TORSO, "rotation", [[0, 8], [0.4, 8]])]))
    hit = "Hit_At"
    # Four punches: jab, cross, kick, uppercut. The blow lands at 40% and ends the move.
    out.append(clip(n("At_1"), r(0.45), [(r(0.12), "Add_Sound_Punch"), (r(0.45), "EndAttack")], [
        tr(ARM_F, "rotation", [[0, 30], [r(0.15), 92], [r(0.3), 92], [r(0.45), 30]]),
        tr(ARM_F_LOW, "rotation", [[0, 105], [r(0.15), 0], [r(0.3), 0], [r(0.45), 105]]),
        window(hit, r(0.14), r(0.26), r(0.45))]))
    out.append(clip(n("At_2"), r(0.5), [(r(0.15), "Add_Sound_Punch"), (r(0.5), "EndAttack")], [
        tr(ARM_B, "rotation", [[0, 45], [r(0.18), 95], [r(0.32), 95], [r(0.5), 45]]),
        tr(ARM_B_LOW, "rotation", [[0, 95], [r(0.18), 0], [r(0.32), 0], [r(0.5), 95]]),
        tr(TORSO, "rotation", [[0, -4], [r(0.18), -16], [r(0.5), -4]]),
        window(hit, r(0.16), r(0.3), r(0.5))]))
    out.append(clip(n("At_3"), r(0.6), [(r(0.2), "Add_Sound_Punch"), (r(0.6), "EndAttack")], [
        tr(LEG_F, "rotation", [[0, 24], [r(0.22), 100], [r(0.38), 100], [r(0.6), 24]]),
        tr(LEG_F_LOW, "rotation", [[0, -22], [r(0.22), 0], [r(0.38), 0], [r(0.6), -22]]),
        tr(TORSO, "rotation", [[0, -4], [r(0.22), 14], [r(0.6), -4]]),
        window(hit, r(0.2), r(0.36), r(0.6))]))
    out.append(clip(n("At_4"), r(0.55), [(r(0.2), "Add_Sound_Punch"), (r(0.55), "EndAttack")], [
        tr(ARM_F, "rotation", [[0, 30], [r(0.1), 10], [r(0.22), 150], [r(0.38), 150], [r(0.55), 30]]),
        tr(ARM_F_LOW, "rotation", [[0, 105], [r(0.22), 20], [r(0.55), 105]]),
        tr(HIPS, "y", [[0, 1.02], [r(0.1), 0.92], [r(0.22), 1.1], [r(0.55), 1.02]]),
        window(hit, r(0.2), r(0.34), r(0.55))]))
    # Skill 1: one or two energy balls from the front hand.
    aim = [tr(ARM_F, "rotation", [[0, 30], [0.12, 90], [0.5, 90], [0.6, 30]]),
           tr(ARM_F_LOW, "rotation", [[0, 105], [0.12, 10], [0.5, 10], [0.6, 105]])]
    out.append(clip(n("Skill_1_1"), 0.6, [(0.25, "E_Skill_1_Active"), (0.6, "End_Skill")], aim))
    out.append(clip(n("Skill_1_2"), 0.75, [(0.22, "E_Skill_1_Active"), (0.45, "E_Skill_1_Active"), (0.75, "End_Skill")], [
        tr(ARM_F, "rotation", [[0, 30], [0.12, 90], [0.65, 90], [0.75, 30]]),
        tr(ARM_B, "rotation", [[0, 45], [0.3, 90], [0.65, 90], [0.75, 45]]),
        tr(ARM_F_LOW, "rotation", [[0, 105], [0.12, 10], [0.75, 105]]),
        tr(ARM_B_LOW, "rotation", [[0, 95], [0.3, 10], [0.75, 95]])]))
    # Skill 2: a sword slash at close range, then a heavy ball.
    out.append(clip(n("Skill_2"), 1.0, [(0.05, "Add_Sound_Skill_2_Sword"), (0.4, "Add_Sound_Skill_2_Beam"),
                                        (0.55, "E_Skill_2_Active"), (1.0, "End_Skill")], [
        tr(ARM_F, "rotation", [[0, 30], [0.1, 170], [0.25, 60], [0.45, 95], [0.85, 95], [1.0, 30]]),
        tr(ARM_F_LOW, "rotation", [[0, 105], [0.1, 0], [0.85, 0], [1.0, 105]]),
        tr(ARM_B, "rotation", [[0, 45], [0.45, 95], [0.85, 95], [1.0, 45]]),
        tr(TORSO, "rotation", [[0, -4], [0.1, 10], [0.25, -18], [1.0, -4]]),
        window("Hit_Skill_2", 0.12, 0.28, 1.0),
        window("Fx_Slash", 0.1, 0.3, 1.0)]))
    # Skill 3: both hands cupped back, then pushed out. The enemy's is a beam; the boss's
    # launches its projectile.
    s3_events = [(0.0, "Add_Sound_Skill_3_Begin"), (0.35, "Add_Sound_Skill_3_Kam"), (1.3, "End_Skill")]
    s3_tracks = [
        tr(ARM_F, "rotation", [[0, 30], [0.3, -30], [0.6, -30], [0.7, 90], [1.15, 90], [1.3, 30]]),
        tr(ARM_B, "rotation", [[0, 45], [0.3, -20], [0.6, -20], [0.7, 90], [1.15, 90], [1.3, 45]]),
        tr(ARM_F_LOW, "rotation", [[0, 105], [0.3, 60], [0.7, 0], [1.15, 0], [1.3, 105]]),
        tr(ARM_B_LOW, "rotation", [[0, 95], [0.3, 60], [0.7, 0], [1.15, 0], [1.3, 95]]),
        tr(HIPS, "y", [[0, 1.02], [0.3, 0.9], [0.6, 0.9], [0.7, 1.02]])]
    if boss:
        s3_events.append((0.7, "E_Skill_3_Active"))
        s3_tracks.append(window("Fx_Charge", 0.2, 0.7, 1.3))
    else:
        s3_events.append((0.7, "Add_Sound_Skill_3_Sprit_Boom"))
        s3_tracks.append(window("Hit_Skill_3", 0.72, 1.1, 1.3))
        s3_tracks.append(window("Fx_Beam", 0.7, 1.12, 1.3))
        s3_tracks.append(window("Fx_Charge", 0.2, 0.7, 1.3))
    out.append(clip(n("Skill_3"), 1.3, s3_events, s3_tracks))
    # Charge: a looping crouch with the aura flaring; every loop may end it.
    out.append(clip(n("Power_Up"), 0.5, [(0.0, "Add_Sound_Saiyan"), (0.48, "Check_End_Power_Up")], [
        tr(ARM_F, "rotation", [[0, 20], [0.5, 20]]), tr(ARM_B, "rotation", [[0, 30], [0.5, 30]]),
        tr(ARM_F_LOW, "rotation", [[0, 140], [0.5, 140]]),
        tr(HIPS, "y", [[0, 0.94], [0.25, 0.9], [0.5, 0.94]]),
        tr("Fx_Charge", "active", [[0, True]]),
        tr("Fx_Charge", "scaleX", [[0, 0.9], [0.25, 1.2], [0.5, 0.9]]),
        tr("Fx_Charge", "scaleY", [[0, 0.9], [0.25, 1.2], [0.5, 0.9]])]))
    # Teleport: squashed to a streak, moved, and back.
    streak = [tr(POSE, "scaleX", [[0, 1], [0.12, 0.08], [0.2, 0.08], [0.32, 1]]),
              tr(POSE, "scaleY", [[0, 1], [0.12, 1.5], [0.2, 1.5], [0.32, 1]])]
    out.append(clip(n("Flash"), 0.35, [(0.16, "Add_Flash_Nomar"), (0.35, "End_Skill")], streak))
    out.append(clip(n("Flash_At"), 0.8, [(0.16, "Add_Flash_Attack_1"), (0.42, "Add_Flash_Attack_2"), (0.8, "End_Skill")], streak + [
        tr(ARM_F, "rotation", [[0, 30], [0.3, 30], [0.4, 95], [0.6, 95], [0.8, 30]]),
        tr(ARM_F_LOW, "rotation", [[0, 105], [0.4, 0], [0.6, 0], [0.8, 105]])]))
    # Block: forearms up; the block's end clears whatever it interrupted.
    out.append(clip(n("Def"), 0.4, [(0.39, "Check_Death_Enemy"), (0.4, "End_Skill")], [
        tr(ARM_F, "rotation", [[0, 70], [0.4, 70]]), tr(ARM_F_LOW, "rotation", [[0, 150], [0.4, 150]]),
        tr(ARM_B, "rotation", [[0, 60], [0.4, 60]]), tr(ARM_B_LOW, "rotation", [[0, 140], [0.4, 140]]),
        tr(TORSO, "rotation", [[0, 6], [0.4, 6]]),
        tr("Fx_Shield", "active", [[0, True]])]))
    for i, (lean, length) in enumerate([(18, 0.35), (26, 0.4), (34, 0.45)]):
        out.append(clip(n("Hurt_%d" % (i + 1)), length, [(length, "End_Hurt_Enemy")], [
            tr(TORSO, "rotation", [[0, -4], [0.08, -lean], [length, -4]]),
            tr("Body/Pose/hips/torso/head", "rotation", [[0, 4], [0.08, -lean / 2], [length, 4]]),
            tr(ARM_F, "rotation", [[0, 30], [0.08, -10], [length, 30]])]))
    out.append(clip(n("Death"), 1.0, [(1.0, "End_Death_Enemy_2")], [
        tr(POSE, "rotation", [[0, 0], [0.35, 80], [1.0, 88]]),
        tr(POSE, "y", [[0, 0], [0.35, 0.25], [1.0, 0.2]]),
        tr(ARM_F, "rotation", [[0, 30], [0.35, 150], [1.0, 160]])]))
    out.append(clip(n("Reset_Death"), 0.1, [(0.1, "End_Reset_Death_To_Awaken_Enemy")], [
        tr(POSE, "rotation", [[0, 88]])]))
    if boss:
        out.append(clip("Boss_Summon", 1.2, [], [
            tr(ARM_F, "rotation", [[0, 150], [0.6, 170], [1.2, 150]]),
            tr(ARM_B, "rotation", [[0, 150], [0.6, 170], [1.2, 150]]),
            tr("Fx_Charge", "active", [[0, True]]),
            tr("Fx_Charge", "scaleX", [[0, 1.0], [0.6, 1.4], [1.2, 1.0]]),
            tr("Fx_Charge", "scaleY", [[0, 1.0], [0.6, 1.4], [1.2, 1.0]])]))
    return out


def controller(p):
    boss = p == "B"
    clipname = lambda s: "%s_%s" % ("Boss" if boss else "Foe", s)
    run = p + "_Run"
    actions = ["At_1", "At_2", "At_3", "At_4", "Skill_1_1", "Skill_1_2", "Skill_2", "Skill_3", "Power_Up",
               "Flash", "Flash_At", "Def", "Hurt_1", "Hurt_2", "Hurt_3"]
    if boss:
        actions.append("Summon")
    triggers = [p + "_" + a for a in actions] + [p + "_Death", p + "_Reset_Death", p + "_Idle"]
    states = [{"name": "Idle", "clip": clipname("Idle"), "loop": True},
              {"name": "Walk", "clip": clipname("Walk"), "loop": True},
              {"name": "Back", "clip": clipname("Back"), "loop": True}]
    for a in actions:
        states.append({"name": a, "clip": clipname(a), "loop": a in ("Power_Up", "Summon")})
    states.append({"name": "Death", "clip": clipname("Death"), "next": "Death_Hold"})
    states.append({"name": "Death_Hold", "clip": clipname("Reset_Death"), "loop": True})
    states.append({"name": "Reset_Death", "clip": clipname("Reset_Death")})
    live = ["Idle", "Walk", "Back"] + actions
    trans = []
    # Every move can follow every live state; a move fired again restarts it. Death and the
    # hidden reset listen only to their own cue, so a stray cue can never pull a fighter out of
    # its death before it is back in the pool.
    for s in live:
        trans.append({"from": s, "to": "Death", "trigger": p + "_Death"})
        for a in actions:
            trans.append({"from": s, "to": a, "trigger": p + "_" + a})
        trans.append({"from": s, "to": "Idle", "trigger": p + "_Idle"})
    trans.append({"from": "Death", "to": "Reset_Death", "trigger": p + "_Reset_Death"})
    trans.append({"from": "Death_Hold", "to": "Reset_Death", "trigger": p + "_Reset_Death"})
    for s, to, v in [("Idle", "Walk", 0), ("Idle", "Back", 2), ("Walk", "Idle", 1), ("Walk", "Back", 2),
                     ("Walk", "Idle", 3), ("Back", "Idle", 1), ("Back", "Walk", 0), ("Back", "Idle", 3)]:
        trans.append({"from": s, "to": to, "when": [{"param": run, "equals": v}]})
    params = [{"name": run, "type": "int", "value": 1}] + [{"name": t, "type": "trigger"} for t in triggers]
    return {"name": "Boss" if boss else "Enemy", "parameters": params, "states": states, "default": "Idle",
            "transitions": trans}


def ball_animation():
    clips = [
        clip("Foe_Ball_Run", 0.3, tracks=[tr("Glow", "scaleX", [[0, 1], [0.15, 1.2], [0.3, 1]]),
                                           tr("Glow", "scaleY", [[0, 1], [0.15, 0.85], [0.3, 1]])]),
        clip("Foe_Ball_Exploy", 0.25, [(0.25, "End_Ball_Exploy")], [
            tr("Glow", "scaleX", [[0, 1], [0.25, 2.6]]), tr("Glow", "scaleY", [[0, 1], [0.25, 2.6]])]),
        clip("Boss_Skill_3_Fly", 0.4, tracks=[tr("Core", "rotation", [[0, 0], [0.4, 360]]),
                                               tr("Halo", "scaleX", [[0, 1], [0.2, 1.15], [0.4, 1]]),
                                               tr("Halo", "scaleY", [[0, 1], [0.2, 1.15], [0.4, 1]])]),
    ]
    ctrls = [
        {"name": "Foe_Ball", "parameters": [{"name": "Ball_Run", "type": "trigger"}, {"name": "Ball_Exploy", "type": "trigger"}],
         "states": [{"name": "Run", "clip": "Foe_Ball_Run", "loop": True},
                    {"name": "Exploy", "clip": "Foe_Ball_Exploy", "next": "Run"}],
         "default": "Run",
         "transitions": [{"from": "Run", "to": "Exploy", "trigger": "Ball_Exploy"},
                         {"from": "Exploy", "to": "Run", "trigger": "Ball_Run"},
                         {"from": "Run", "to": "Run", "trigger": "Ball_Run"}]},
        {"name": "Boss_Skill_3_Ball", "parameters": [], "states": [{"name": "Fly", "clip": "Boss_Skill_3_Fly", "loop": True}]},
    ]
    return clips, ctrls


# ------------------------------------------------------------------------------------- templates
def shape(kind, size, fill, offset=(0, 0), outline=INK, width=0.04, **extra):
    s = {"type": "ShapeRenderer", "shape": kind, "size": list(size), "offset": list(offset), "fill": fill,
         "outline": outline, "outlineWidth": width, "layer": "Effects"}
    s.update(extra)
    return s


def fx_children(hue, boss, scale):
    glow = hexc(hue + 0.5, 0.6, 1.0)
    core = hexc(hue + 0.5, 0.25, 1.0)
    kids = [
        {"name": "Fx_Charge", "active": False, "position": [0, 1.1 * scale], "components": [
            shape("ellipse", (1.5 * scale, 2.5 * scale), glow + "55", outline=glow + "aa", width=0.06, layer="Characters", order=-1)]},
        {"name": "Fx_Shield", "active": False, "position": [-0.55 * scale, 1.2 * scale], "components": [
            shape("ellipse", (0.35, 1.6 * scale), "#bfe6ff66", outline="#e8f6ffcc", width=0.05)]},
        {"name": "Fx_Slash", "active": False, "position": [-1.0 * scale, 1.3 * scale], "components": [
            shape("polygon", (1, 1), "#ffffffcc", outline=glow, width=0.03,
                  points=[[0.5, 0.7], [-0.6, 0.1], [-0.7, -0.2], [0.3, 0.2]])]},
    ]
    if not boss:
        kids.append({"name": "Fx_Beam", "active": False, "position": [-3.2, 1.25], "components": [
            shape("capsule", (5.6, 0.5), glow + "cc", outline=core, width=0.08)]})
    if boss:
        # A standing aura so a boss never reads as one of the crowd.
        kids.append({"name": "Aura", "position": [0, 1.1 * scale], "components": [
            shape("ellipse", (1.7 * scale, 2.6 * scale), hexc(hue + 0.1, 0.8, 1.0) + "30",
                  outline=hexc(hue + 0.1, 0.8, 1.0) + "80", width=0.05, layer="Characters", order=-2)]})
    return kids


def fighter_template(name, skin_name, scale, hue, boss, fields):
    p = "Boss" if boss else "Enemy"
    # Every foe's hurt box is a "Boss_Collider": the player's energy balls burst on it, enemy or boss.
    kids = [
        {"name": "Body", "scale": [-scale, scale], "children": [
            {"name": "Pose", "components": [{"type": "Rig", "rig": "fighter", "skin": skin_name, "layer": "Characters"}]}]},
        {"name": "Hurt_Box", "position": [0, 1.0 * scale], "tag": "Boss_Collider", "components": [
            {"type": "Collider2D", "size": [0.8 * scale, 1.9 * scale]},
            {"type": "Boss_Collider" if boss else "Monter_Collider"}]},
        {"name": "Hit_At", "active": False, "position": [-0.95 * scale, 1.2 * scale], "tag": p + "_At_1",
         "components": [{"type": "Collider2D", "size": [0.9, 0.9]}]},
        {"name": "Hit_Skill_2", "active": False, "position": [-1.0 * scale, 1.2 * scale], "tag": p + "_Skill_2",
         "components": [{"type": "Collider2D", "size": [1.2, 1.4]}]},
    ]
    if not boss:
        kids.append({"name": "Hit_Skill_3", "active": False, "position": [-3.2, 1.25], "tag": "Enemy_Skill_3",
                     "components": [{"type": "Collider2D", "size": [5.6, 0.6]}]})
    kids += fx_children(hue, boss, scale)
    ctrl = {"type": "Boss_Controller" if boss else "Monter_Controller", "e_Audi_Clip": SOUNDS}
    ctrl.update(fields)
    return {"name": name, "active": boss, "components": [
        ctrl,
        {"type": "Animator", "controller": p},
        {"type": "Rigidbody2D"},
        {"type": "AudioSource", "bus": "effects"}], "children": kids}


def ball_template(name, tag, hue, size, boss_skill_2=False):
    glow = hexc(hue, 0.7, 1.0)
    core = hexc(hue, 0.2, 1.0)
    return {"name": name, "tag": tag, "active": False, "components": [
        {"type": "Ball_1_Skill_Run", "boss_Player_Ball_Skill": 5, "is_Boss_Skill_2": boss_skill_2},
        {"type": "Animator", "controller": "Foe_Ball"},
        {"type": "Rigidbody2D"},
        {"type": "Collider2D", "radius": size * 0.4}],
        "children": [{"name": "Glow", "components": [shape("ellipse", (size, size * 0.8), glow + "dd", outline=core, width=0.06)]}]}


def main():
    rig_skins = []
    templates = []
    for c in range(1, 9):
        hue = CHAPTER_HUES[c - 1]
        templates.append(ball_template("Foe_Ball_1_C%d" % c, "Enemy_Skill_1", hue + 0.5, 0.5))
        templates.append(ball_template("Foe_Ball_2_C%d" % c, "Enemy_Skill_2", hue + 0.45, 0.75))
        templates.append(ball_template("Boss_Ball_1_C%d" % c, "Boss_Skill_1", hue + 0.55, 0.6))
        templates.append(ball_template("Boss_Ball_2_C%d" % c, "Boss_Skill_2", hue + 0.6, 0.95, boss_skill_2=True))
    templates.append({"name": "Boss_Skill_3_Ball", "tag": "Boss_Skill_3", "active": False, "components": [
        {"type": "Boss_Skill_3"}, {"type": "Animator", "controller": "Boss_Skill_3_Ball"},
        {"type": "Rigidbody2D"}, {"type": "Collider2D", "radius": 0.9}],
        "children": [
            {"name": "Halo", "components": [shape("ellipse", (2.2, 2.2), "#ff6a3a66", outline="#ffd36a", width=0.08)]},
            {"name": "Core", "components": [shape("polygon", (1, 1), "#fff3c0", outline="#ff9a3a", width=0.05,
                                                  points=[[0, 0.7], [0.2, 0.2], [0.7, 0], [0.2, -0.2], [0, -0.7], [-0.2, -0.2], [-0.7, 0], [-0.2, 0.2]])]}]})
    for name, c, k, base, scale, elite in enemies():
        hue = CHAPTER_HUES[c - 1]
        sk = "foe_" + name.lower()
        rig_skins.append(skin(sk, base, hue, k, False))
        fields = {"is_Spect_Enemy": elite, "skill_1_Need_Score": 3, "E_Ball_1_Name": "Foe_Ball_1_C%d" % c,
                  "skill_2_Need_Score": 2, "E_Ball_2_Name": "Foe_Ball_2_C%d" % c}
        t = fighter_template(name, sk, scale * (1.06 if elite else 1.0), hue, False, fields)
        templates.append(t)
    for b in bosses():
        c = b["chapter"]
        hue = CHAPTER_HUES[c - 1]
        sk = "foe_" + b["name"].lower()
        rig_skins.append(skin(sk, b["base"], hue + 0.02 * (b["k"] % 6), b["k"], True))
        fields = {k: b[k] for k in ("x_Health_Main_Boss", "skill_2_PhanTram_Damage", "skill_3_PhanTram_Damage",
                                     "pos_Skill_3_Spawn", "skill_1_Need_Score", "skill_2_Need_Score")}
        fields.update({"E_Ball_1_Name": "Boss_Ball_1_C%d" % c, "E_Ball_2_Name": "Boss_Ball_2_C%d" % c,
                       "E_Ball_3_Name": "Boss_Skill_3_Ball"})
        templates.append(fighter_template(b["name"], sk, b["scale"], hue, True, fields))

    clips = foe_clips("E") + foe_clips("B")
    bclips, bctrls = ball_animation()
    anim = {"clips": clips + bclips, "controllers": [controller("E"), controller("B")] + bctrls}
    head = "// Generated by tools/make_foes.py from its tables; edit the tables and run it again.\n"
    for rel, data in [("assets/rigs/foes.json", {"skins": rig_skins}), ("assets/animation/foes.json", anim),
                      ("assets/templates/foes.json", {"templates": templates})]:
        with open(os.path.join(ROOT, rel), "w") as f:
            f.write(head + json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    main()
