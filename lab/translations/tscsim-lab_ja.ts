<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>CommandLine</name>
    <message>
        <source>The workbench of tscsim: opens glow curves, finds their peaks and fits them, with undo, workspaces and exports.</source>
        <translation>tscsim のワークベンチ: グロー曲線を開き、ピークを検出してフィットします。元に戻す/やり直し、ワークスペース、書き出しに対応します。</translation>
    </message>
    <message>
        <source>Heating rate of every curve opened, in K/s.</source>
        <translation>開くすべての曲線の昇温速度 (K/s)。</translation>
    </message>
    <message>
        <source>K/s</source>
        <translation>K/s</translation>
    </message>
    <message>
        <source>Find peaks and fit as soon as the curves are open.</source>
        <translation>曲線を開いたらすぐにピーク検出とフィットを行います。</translation>
    </message>
    <message>
        <source>Curves to open (TSV, CSV, BIN/BINX, ...).</source>
        <translation>開く曲線 (TSV, CSV, BIN/BINX など)。</translation>
    </message>
    <message>
        <source>[file...]</source>
        <translation>[ファイル...]</translation>
    </message>
    <message>
        <source>Number of peaks Find Peaks looks for.</source>
        <translation>ピーク検出で探すピークの数。</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>コマンドラインオプションのヘルプを表示する。</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Qt 固有のオプションを含むヘルプを表示する。</translation>
    </message>
</context>
<context>
    <name>Reason</name>
    <message>
        <source>&apos;%1&apos;: %2</source>
        <translation>&apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>%1 行目: %2</translation>
    </message>
    <message>
        <source>cannot read &apos;%1&apos;: %2</source>
        <translation>&apos;%1&apos; を読み込めません: %2</translation>
    </message>
    <message>
        <source>cannot write &apos;%1&apos;: %2</source>
        <translation>&apos;%1&apos; に書き込めません: %2</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>ファイルまたはディレクトリがありません</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>アクセス権がありません</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>ディレクトリです</translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds more than 256 MiB</source>
        <translation>&apos;%1&apos; は 256 MiB を超えています</translation>
    </message>
    <message>
        <source>no TL record of at least 10 points</source>
        <translation>10 点以上の TL レコードがありません</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has changed since it was opened: open it again</source>
        <translation>&apos;%1&apos; は開いた後に変更されています: 開き直してください</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has changed since the workspace was saved (its SHA-256 differs)</source>
        <translation>&apos;%1&apos; はワークスペースの保存後に変更されています (SHA-256 が異なります)</translation>
    </message>
    <message>
        <source>no data</source>
        <translation>データがありません</translation>
    </message>
    <message>
        <source>only %1 points: at least %2 are needed</source>
        <translation>点が %1 個しかありません: 少なくとも %2 個必要です</translation>
    </message>
    <message>
        <source>only %1 point: at least %2 are needed</source>
        <translation>点が %1 個しかありません: 少なくとも %2 個必要です</translation>
    </message>
    <message>
        <source>%1 is not two numbers</source>
        <translation>%1 は二つの数値ではありません</translation>
    </message>
    <message>
        <source>the temperature %1 steps back from %2 at line %3</source>
        <translation>温度 %1 が %3 行目の %2 より下がっています</translation>
    </message>
    <message>
        <source>the temperature %1 repeats %2 at line %3</source>
        <translation>温度 %1 が %3 行目の %2 と重複しています</translation>
    </message>
    <message>
        <source>the temperature &apos;%1&apos; is not a finite number</source>
        <translation>温度 &apos;%1&apos; は有限の数値ではありません</translation>
    </message>
    <message>
        <source>the current &apos;%1&apos; is not a finite number</source>
        <translation>電流 &apos;%1&apos; は有限の数値ではありません</translation>
    </message>
    <message>
        <source>all temperatures are below 0 K: temperatures must be in kelvin</source>
        <translation>すべての温度が 0 K 未満です: 温度はケルビンで指定してください</translation>
    </message>
    <message>
        <source>%1 has no number in column %2</source>
        <translation>%1 の列 %2 に数値がありません</translation>
    </message>
    <message>
        <source>%1 has no column %2</source>
        <translation>%1 に列 %2 がありません</translation>
    </message>
    <message>
        <source>the sigma &apos;%1&apos; must be a finite number above 0</source>
        <translation>σ &apos;%1&apos; は 0 より大きい有限の数値でなければなりません</translation>
    </message>
    <message>
        <source>the sigma column %1 is the temperature column: sigma needs a column of its own</source>
        <translation>σ の列 %1 は温度の列です: σ には専用の列が必要です</translation>
    </message>
    <message>
        <source>the sigma column %1 is the signal column: sigma needs a column of its own</source>
        <translation>σ の列 %1 は信号の列です: σ には専用の列が必要です</translation>
    </message>
    <message>
        <source>no column named %1 in the header at line %2: %3</source>
        <translation>%2 行目の見出しに %1 という列がありません: %3</translation>
    </message>
    <message>
        <source>the sigma column follows the file&apos;s lines in their order: not sorted</source>
        <translation>σ の列はファイルの行の順に読むため、並べ替えとは併用できません</translation>
    </message>
    <message>
        <source>a sigma column is a text file&apos;s, and a record has no columns</source>
        <translation>σ の列はテキストファイルのもので、レコードには列がありません</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has no sigma column: give its column for weights by column</source>
        <translation>&apos;%1&apos; に σ の列がありません: 曲線の表で σ の列を指定してください</translation>
    </message>
    <message>
        <source>the solver did not converge: %1</source>
        <translation>ソルバーが収束しませんでした: %1</translation>
    </message>
    <message>
        <source>peak %1 has %2 at its bound (%3)</source>
        <translation>ピーク %1 の %2 が境界上にあります (%3)</translation>
    </message>
    <message>
        <source>peak %1 has %2 at their bounds (%3)</source>
        <translation>ピーク %1 の %2 が境界上にあります (%3)</translation>
    </message>
    <message>
        <source>the deviations cannot be computed: %1</source>
        <translation>標準偏差を計算できません: %1</translation>
    </message>
    <message>
        <source>the data do not determine every parameter</source>
        <translation>データからすべてのパラメータが決まりません</translation>
    </message>
    <message>
        <source>the data do not determine the background</source>
        <translation>データから背景が決まりません</translation>
    </message>
    <message>
        <source>the data do not determine peak %1</source>
        <translation>データからピーク %1 が決まりません</translation>
    </message>
    <message>
        <source>the peaks %1 are not separable</source>
        <translation>ピーク %1 を分離できません</translation>
    </message>
    <message>
        <source>%1, and %2</source>
        <translation>%1、また %2</translation>
    </message>
    <message>
        <source>the residuals are %1 times what sigma says (reduced_chi2 %2): sigma or the model is wrong</source>
        <translation>残差が σ の %1 倍あります (換算 χ² %2): σ かモデルが誤っています</translation>
    </message>
    <message>
        <source>the fit leaves much of the curve unexplained (FOM %1 %, above %2 %)</source>
        <translation>曲線の多くが説明されずに残っています (FOM %1 %、%2 % 超)</translation>
    </message>
    <message>
        <source>the fit explains nothing of the curve (FOM %1 %, at least %2 %)</source>
        <translation>フィットは曲線をまったく説明していません (FOM %1 %、%2 % 以上)</translation>
    </message>
    <message>
        <source>the fit never moved from its start and explains nothing of the curve (FOM %1 %, at least %2 %)</source>
        <translation>フィットは開始値から動かず、曲線をまったく説明していません (FOM %1 %、%2 % 以上)</translation>
    </message>
    <message>
        <source>the fit explains nothing of the curve%1</source>
        <translation>フィットは曲線をまったく説明していません%1</translation>
    </message>
    <message>
        <source>the fit never moved from its start and explains nothing of the curve%1</source>
        <translation>フィットは開始値から動かず、曲線をまったく説明していません%1</translation>
    </message>
    <message>
        <source>peak %1 has its maximum at %2 K, at or beyond the edge of the measured %3 K</source>
        <translation>ピーク %1 の極大は %2 K で、測定範囲 %3 K の端か外にあります</translation>
    </message>
    <message>
        <source>peak %1 has no maximum within reach of the measured %2 K</source>
        <translation>ピーク %1 は測定範囲 %2 K の近くに極大を持ちません</translation>
    </message>
    <message>
        <source>peak %1 carries almost nothing of the curve: its maximum, %2, is below %3 of the largest %4 measured, %5</source>
        <translation>ピーク %1 は曲線にほとんど寄与していません: その極大 %2 は測定された最大の%4 %5 の %3 倍未満です</translation>
    </message>
    <message>
        <source>the background of curve %1 has C at its bound (%2 K)</source>
        <translation>曲線 %1 の背景の C が境界上にあります (%2 K)</translation>
    </message>
    <message>
        <source>the Poisson likelihood&apos;s reweighting did not settle in %1 rounds</source>
        <translation>ポアソン尤度の再重み付けが %1 回で落ち着きませんでした</translation>
    </message>
    <message>
        <source>no curve is included in the fit</source>
        <translation>フィットに含まれる曲線がありません</translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>heating rates must be above 0 K/s</source>
        <translation>昇温速度は 0 K/s より大きくなければなりません</translation>
    </message>
    <message>
        <source>the heating rate must be above 0 K/s</source>
        <translation>昇温速度は 0 K/s より大きくなければなりません</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>it exists but cannot be replaced</source>
        <translation>ファイルはありますが置き換えられません</translation>
    </message>
    <message>
        <source>not a workspace of tscsim-lab (version 1)</source>
        <translation>tscsim-lab のワークスペース (バージョン 1) ではありません</translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds fewer curves than the workspace names</source>
        <translation>&apos;%1&apos; の曲線はワークスペースが指す数より少なくなっています</translation>
    </message>
    <message>
        <source>the key %1 is missing</source>
        <translation>キー %1 がありません</translation>
    </message>
    <message>
        <source>the key %1 is not a number</source>
        <translation>キー %1 は数値ではありません</translation>
    </message>
    <message>
        <source>the key %1 is not finite</source>
        <translation>キー %1 は有限ではありません</translation>
    </message>
    <message>
        <source>the key %1 is not an object</source>
        <translation>キー %1 はオブジェクトではありません</translation>
    </message>
    <message>
        <source>the key %1 is not a list</source>
        <translation>キー %1 はリストではありません</translation>
    </message>
    <message>
        <source>the key %1 is not true or false</source>
        <translation>キー %1 は true でも false でもありません</translation>
    </message>
    <message>
        <source>the key %1 is below 0</source>
        <translation>キー %1 が 0 未満です</translation>
    </message>
    <message>
        <source>the key %1 is below 0: %2</source>
        <translation>キー %1 が 0 未満です: %2</translation>
    </message>
    <message>
        <source>the key %1 is not a whole number: %2</source>
        <translation>キー %1 は整数ではありません: %2</translation>
    </message>
    <message>
        <source>the key %1 is not a number: %2</source>
        <translation>キー %1 は数値ではありません: %2</translation>
    </message>
    <message>
        <source>the key %1 is not a text: %2</source>
        <translation>キー %1 は文字列ではありません: %2</translation>
    </message>
    <message>
        <source>the key %1 is neither null nor [least, most]</source>
        <translation>キー %1 は null でも [下限, 上限] でもありません</translation>
    </message>
    <message>
        <source>the key %1 takes a whole number from %2 to %3, not %4</source>
        <translation>キー %1 には %2 から %3 の整数を指定してください (%4 ではなく)</translation>
    </message>
    <message>
        <source>the key %1 takes a parameter from 0 to 5, not %2</source>
        <translation>キー %1 には 0 から 5 のパラメータ番号を指定してください (%2 ではなく)</translation>
    </message>
    <message>
        <source>the key %1 takes %2, not %3</source>
        <translation>キー %1 には %2 のいずれかを指定してください (%3 ではなく)</translation>
    </message>
    <message>
        <source>the key %1 holds %2 peaks, not the %3 of its options</source>
        <translation>キー %1 のピークは %2 個で、オプションの %3 個と一致しません</translation>
    </message>
    <message>
        <source>the key %1 does not hold one entry for each of the backgrounds</source>
        <translation>キー %1 は背景ごとに一つの項目を持っていません</translation>
    </message>
    <message>
        <source>the key %1 is not a row of the %2 of peak_counts: %3</source>
        <translation>キー %1 は peak_counts の %2 行のどれでもありません: %3</translation>
    </message>
    <message>
        <source>the key %1 must be above 0 %2, not %3</source>
        <translation>キー %1 は 0 %2 より大きくなければなりません (%3 ではなく)</translation>
    </message>
    <message>
        <source>the key %1 takes a fraction of the peak&apos;s height between 0 and 1, not %2</source>
        <translation>キー %1 にはピークの高さに対する 0 から 1 の割合を指定してください (%2 ではなく)</translation>
    </message>
    <message>
        <source>the key %1: %2</source>
        <translation>キー %1: %2</translation>
    </message>
    <message>
        <source>%1 %2 is outside %3</source>
        <translation>%1 %2 は %3 の範囲外です</translation>
    </message>
    <message>
        <source>%1 of peak %2&apos;s least is not below its most</source>
        <translation>ピーク %2 の %1 の下限が上限より小さくありません</translation>
    </message>
    <message>
        <source>%1 of peak %2 is fixed twice</source>
        <translation>ピーク %2 の %1 が二度固定されています</translation>
    </message>
    <message>
        <source>%1 of peak %2 is bounded twice</source>
        <translation>ピーク %2 の %1 に範囲が二度指定されています</translation>
    </message>
    <message>
        <source>%1 of peak %2 is fixed</source>
        <translation>ピーク %2 の %1 は固定されています</translation>
    </message>
    <message>
        <source>the number of starts takes a whole number from %1 to %2, not %3</source>
        <translation>開始点数には %1 から %2 の整数を指定してください (%3 ではなく)</translation>
    </message>
    <message>
        <source>the number of peaks takes a whole number from %1 to %2, not %3</source>
        <translation>ピーク数には %1 から %2 の整数を指定してください (%3 ではなく)</translation>
    </message>
    <message>
        <source>the iteration cap takes a whole number from %1 to %2, not %3</source>
        <translation>反復回数の上限には %1 から %2 の整数を指定してください (%3 ではなく)</translation>
    </message>
    <message>
        <source>the area must be above 0 %1, not %2</source>
        <translation>面積は 0 %1 より大きくなければなりません (%2 ではなく)</translation>
    </message>
    <message>
        <source>the weighting %1 takes counts</source>
        <translation>重み %1 はカウントのデータにのみ使えます</translation>
    </message>
    <message>
        <source>bound %1: %2</source>
        <translation>範囲 %1: %2</translation>
    </message>
    <message>
        <source>fixed value %1: %2</source>
        <translation>固定値 %1: %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a number</source>
        <translation>&apos;%1&apos; は数値ではありません</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a number of K/s</source>
        <translation>&apos;%1&apos; は K/s の数値ではありません</translation>
    </message>
    <message>
        <source>nu must be above 0</source>
        <translation>ν は 0 より大きくなければなりません</translation>
    </message>
    <message>
        <source>--rate: &apos;%1&apos; is not a positive number of K/s</source>
        <translation>--rate: &apos;%1&apos; は K/s の正の数ではありません</translation>
    </message>
    <message>
        <source>--peaks: &apos;%1&apos; is not a number of peaks</source>
        <translation>--peaks: &apos;%1&apos; はピーク数ではありません</translation>
    </message>
    <message>
        <source>--peaks takes a whole number from %1 to %2, not %3</source>
        <translation>--peaks には %1 から %2 の整数を指定してください (%3 ではなく)</translation>
    </message>
    <message>
        <source>the key %1 names a value the fit&apos;s kinetics does not have: %2</source>
        <translation>キー %1 はフィットの速度論にない値を指しています: %2</translation>
    </message>
    <message>
        <source>the key %1 is empty, but the fit has a background</source>
        <translation>キー %1 は空ですが、フィットには背景があります</translation>
    </message>
    <message>
        <source>points and free_parameters must be 0 or more, the free ones not more than the points</source>
        <translation>points と free_parameters は 0 以上で、自由パラメータ数は点数以下でなければなりません</translation>
    </message>
    <message>
        <source>the key %1 holds %2 flags, more than the %3 values of a peak</source>
        <translation>キー %1 のフラグは %2 個で、ピークの値の数 %3 より多くなっています</translation>
    </message>
    <message>
        <source>the key %1 holds %2 ranges, more than the %3 a peak may bound</source>
        <translation>キー %1 の範囲は %2 個で、ピークに設定できる %3 個より多くなっています</translation>
    </message>
</context>
<context>
    <name>tsc::lab</name>
    <message>
        <source>no peak found</source>
        <translation>ピークが見つかりません</translation>
    </message>
    <message>
        <source>too few points on the rise</source>
        <translation>立ち上がりの点が少なすぎます</translation>
    </message>
    <message>
        <source>a curve without a peak</source>
        <translation>ピークのない曲線</translation>
    </message>
    <message>
        <source>include curves at two or more heating rates</source>
        <translation>昇温速度の異なる曲線を二つ以上含めてください</translation>
    </message>
</context>
<context>
    <name>tsc::lab::ArrheniusView</name>
    <message>
        <source>E = %1 ± %2 eV</source>
        <translation>E = %1 ± %2 eV</translation>
    </message>
    <message>
        <source>E = %1 eV</source>
        <translation>E = %1 eV</translation>
    </message>
    <message>
        <source>, ν = %1 s⁻¹</source>
        <translation>、ν = %1 s⁻¹</translation>
    </message>
    <message>
        <source> (peak at %1 K)</source>
        <translation> (ピーク %1 K)</translation>
    </message>
    <message>
        <source>1000/T (1/K)</source>
        <translation>1000/T (1/K)</translation>
    </message>
</context>
<context>
    <name>tsc::lab::BoundsDialog</name>
    <message>
        <source>Peak Bounds</source>
        <translation>ピークの範囲</translation>
    </message>
    <message>
        <source>least</source>
        <translation>下限</translation>
    </message>
    <message>
        <source>most</source>
        <translation>上限</translation>
    </message>
    <message>
        <source>%1 (within %2)</source>
        <translation>%1 (%2 の範囲内)</translation>
    </message>
    <message>
        <source>give %1 both a least and a most number, or neither</source>
        <translation>%1 には下限と上限の両方を指定するか、どちらも指定しないでください</translation>
    </message>
</context>
<context>
    <name>tsc::lab::MainWindow</name>
    <message>
        <source>tscsim workbench</source>
        <translation>tscsim ワークベンチ</translation>
    </message>
    <message>
        <source>The fit failed</source>
        <translation>フィットに失敗しました</translation>
    </message>
    <message>
        <source>Fit cancelled</source>
        <translation>フィットを中止しました</translation>
    </message>
    <message numerus="yes">
        <source>%n step(s)</source>
        <translation>
            <numerusform>%n ステップ</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot add a peak</source>
        <translation>ピークを追加できません</translation>
    </message>
    <message>
        <source>Cannot move the peak</source>
        <translation>ピークを移動できません</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>開く(&amp;O)…</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Open curves</source>
        <translation>曲線を開く</translation>
    </message>
    <message>
        <source>Curves (*.tsv *.txt *.csv *.dat *.bin *.binx);;All files (*)</source>
        <translation>曲線 (*.tsv *.txt *.csv *.dat *.bin *.binx);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Open as °&amp;C…</source>
        <translation>°C として開く(&amp;C)…</translation>
    </message>
    <message>
        <source>Ctrl+Alt+O</source>
        <translation>Ctrl+Alt+O</translation>
    </message>
    <message>
        <source>Open curves in °C</source>
        <translation>曲線を °C として開く</translation>
    </message>
    <message>
        <source>Curves (*.tsv *.txt *.csv *.dat);;All files (*)</source>
        <translation>曲線 (*.tsv *.txt *.csv *.dat);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Open &amp;Workspace…</source>
        <translation>ワークスペースを開く(&amp;W)…</translation>
    </message>
    <message>
        <source>Ctrl+Shift+O</source>
        <translation>Ctrl+Shift+O</translation>
    </message>
    <message>
        <source>Open workspace</source>
        <translation>ワークスペースを開く</translation>
    </message>
    <message>
        <source>Workspaces (*.json);;All files (*)</source>
        <translation>ワークスペース (*.json);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Save Workspace &amp;As…</source>
        <translation>名前を付けてワークスペースを保存(&amp;A)…</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>Save workspace</source>
        <translation>ワークスペースを保存</translation>
    </message>
    <message>
        <source>Workspaces (*.json)</source>
        <translation>ワークスペース (*.json)</translation>
    </message>
    <message>
        <source>&amp;Save Workspace</source>
        <translation>ワークスペースを保存(&amp;S)</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Tables (*.tsv *.txt)</source>
        <translation>表 (*.tsv *.txt)</translation>
    </message>
    <message>
        <source>Export &amp;Results…</source>
        <translation>結果を書き出し(&amp;R)…</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>Export results</source>
        <translation>結果の書き出し</translation>
    </message>
    <message>
        <source>Export Fitted &amp;Curve…</source>
        <translation>フィット曲線を書き出し(&amp;C)…</translation>
    </message>
    <message>
        <source>Ctrl+Shift+E</source>
        <translation>Ctrl+Shift+E</translation>
    </message>
    <message>
        <source>Export fitted curve</source>
        <translation>フィット曲線の書き出し</translation>
    </message>
    <message>
        <source>Export Re&amp;port…</source>
        <translation>レポートを書き出し(&amp;P)…</translation>
    </message>
    <message>
        <source>Ctrl+Shift+R</source>
        <translation>Ctrl+Shift+R</translation>
    </message>
    <message>
        <source>Export report</source>
        <translation>レポートの書き出し</translation>
    </message>
    <message>
        <source>Export &amp;Figure…</source>
        <translation>図を書き出し(&amp;F)…</translation>
    </message>
    <message>
        <source>Ctrl+Shift+F</source>
        <translation>Ctrl+Shift+F</translation>
    </message>
    <message>
        <source>Export figure</source>
        <translation>図の書き出し</translation>
    </message>
    <message>
        <source>Figures (*.png *.svg *.pdf)</source>
        <translation>図 (*.png *.svg *.pdf)</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>元に戻す(&amp;U)</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>やり直し(&amp;R)</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z</source>
        <translation>Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
    </message>
    <message>
        <source>&amp;Delete Peak</source>
        <translation>ピークを削除(&amp;D)</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>&amp;Find Peaks</source>
        <translation>ピーク検出(&amp;F)</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>F&amp;it</source>
        <translation>フィット(&amp;I)</translation>
    </message>
    <message>
        <source>F5</source>
        <translation>F5</translation>
    </message>
    <message>
        <source>&amp;Cancel Fit</source>
        <translation>フィットを中止(&amp;C)</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>&amp;Auto N (BIC)</source>
        <translation>ピーク数を自動選択 (BIC)(&amp;A)</translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation>Ctrl+B</translation>
    </message>
    <message>
        <source>Show &amp;All</source>
        <translation>全体を表示(&amp;A)</translation>
    </message>
    <message>
        <source>Ctrl+0</source>
        <translation>Ctrl+0</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>最近使ったファイル(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Analysis</source>
        <translation>解析(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>linear</source>
        <translation>直線</translation>
    </message>
    <message>
        <source>exponential</source>
        <translation>指数</translation>
    </message>
    <message>
        <source>poisson</source>
        <translation>ポアソン</translation>
    </message>
    <message>
        <source>poisson-ml</source>
        <translation>ポアソン (最尤)</translation>
    </message>
    <message>
        <source>relative</source>
        <translation>相対</translation>
    </message>
    <message>
        <source>auto (BIC)</source>
        <translation>自動 (BIC)</translation>
    </message>
    <message>
        <source> K</source>
        <translation> K</translation>
    </message>
    <message>
        <source> cm²</source>
        <translation> cm²</translation>
    </message>
    <message>
        <source>&amp;Kinetics</source>
        <translation>速度論(&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Background</source>
        <translation>背景(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Weights</source>
        <translation>重み(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Peaks</source>
        <translation>ピーク(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Starts</source>
        <translation>開始点数(&amp;S)</translation>
    </message>
    <message>
        <source>S&amp;moothing</source>
        <translation>平滑化(&amp;M)</translation>
    </message>
    <message>
        <source>P&amp;rominence</source>
        <translation>突出度(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Area</source>
        <translation>面積(&amp;A)</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Rate (K/s)</source>
        <translation>昇温速度 (K/s)</translation>
    </message>
    <message>
        <source>Signal</source>
        <translation>信号</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>単位</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>フィット</translation>
    </message>
    <message>
        <source>Curves and settings</source>
        <translation>曲線と設定</translation>
    </message>
    <message>
        <source>Peaks</source>
        <translation>ピーク</translation>
    </message>
    <message>
        <source>FOM (%)</source>
        <translation>FOM (%)</translation>
    </message>
    <message>
        <source>BIC</source>
        <translation>BIC</translation>
    </message>
    <message>
        <source>Pinned</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Number of peaks</source>
        <translation>ピーク数</translation>
    </message>
    <message>
        <source>counts</source>
        <translation>カウント</translation>
    </message>
    <message>
        <source>current</source>
        <translation>電流</translation>
    </message>
    <message>
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Checked: the file&apos;s temperatures are °C</source>
        <translation>チェックあり: ファイルの温度は °C</translation>
    </message>
    <message>
        <source>E (eV)</source>
        <translation>E (eV)</translation>
    </message>
    <message>
        <source>± E</source>
        <translation>± E</translation>
    </message>
    <message>
        <source>ν (s⁻¹)</source>
        <translation>ν (s⁻¹)</translation>
    </message>
    <message>
        <source>± log₁₀ν</source>
        <translation>± log₁₀ν</translation>
    </message>
    <message>
        <source>n₀ (fit units)</source>
        <translation>n₀ (フィット単位)</translation>
    </message>
    <message>
        <source>n₀ (cm⁻²)</source>
        <translation>n₀ (cm⁻²)</translation>
    </message>
    <message>
        <source>± n₀</source>
        <translation>± n₀</translation>
    </message>
    <message>
        <source>order</source>
        <translation>次数</translation>
    </message>
    <message>
        <source>±</source>
        <translation>±</translation>
    </message>
    <message>
        <source>Tm (K)</source>
        <translation>Tm (K)</translation>
    </message>
    <message>
        <source>Im (counts)</source>
        <translation>Im (カウント)</translation>
    </message>
    <message>
        <source>Im (A)</source>
        <translation>Im (A)</translation>
    </message>
    <message>
        <source>At bound</source>
        <translation>境界上</translation>
    </message>
    <message>
        <source>Edit the value to start from it; checked, the fit holds it</source>
        <translation>値を編集するとその値からフィットを始めます。チェックすると値を固定します</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>no</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Open a curve to begin (Ctrl+O)</source>
        <translation>曲線を開いて始めてください (Ctrl+O)</translation>
    </message>
    <message>
        <source>Not fitted</source>
        <translation>未フィット</translation>
    </message>
    <message>
        <source>FOM %1 %   reduced χ² %2   AIC %3   BIC %4   </source>
        <translation>FOM %1 %   換算 χ² %2   AIC %3   BIC %4   </translation>
    </message>
    <message>
        <source>converged</source>
        <translation>収束</translation>
    </message>
    <message>
        <source>not converged: %1</source>
        <translation>未収束: %1</translation>
    </message>
    <message>
        <source>Cannot change the settings</source>
        <translation>設定を変更できません</translation>
    </message>
    <message>
        <source>Cannot change the curve</source>
        <translation>曲線を変更できません</translation>
    </message>
    <message>
        <source>Cannot change the heating rate</source>
        <translation>昇温速度を変更できません</translation>
    </message>
    <message>
        <source>Cannot fix the value</source>
        <translation>値を固定できません</translation>
    </message>
    <message>
        <source>Cannot change the value</source>
        <translation>値を変更できません</translation>
    </message>
    <message>
        <source>Cannot read the curve again</source>
        <translation>曲線を読み直せません</translation>
    </message>
    <message>
        <source>Cannot open the curve</source>
        <translation>曲線を開けません</translation>
    </message>
    <message>
        <source>Cannot open the workspace</source>
        <translation>ワークスペースを開けません</translation>
    </message>
    <message>
        <source>Cannot save the workspace</source>
        <translation>ワークスペースを保存できません</translation>
    </message>
    <message>
        <source>Cannot export the %1</source>
        <translation>%1を書き出せません</translation>
    </message>
    <message>
        <source>results</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>fitted curve</source>
        <translation>フィット曲線</translation>
    </message>
    <message>
        <source>Cannot export the fitted curve</source>
        <translation>フィット曲線を書き出せません</translation>
    </message>
    <message>
        <source>report</source>
        <translation>レポート</translation>
    </message>
    <message>
        <source>Cannot export the figure</source>
        <translation>図を書き出せません</translation>
    </message>
    <message>
        <source>Cannot find peaks</source>
        <translation>ピークを検出できません</translation>
    </message>
    <message>
        <source>The session changed during the fit: its result is left out</source>
        <translation>フィット中にセッションが変更されたため、結果は反映しません</translation>
    </message>
    <message>
        <source>Cannot delete the peak</source>
        <translation>ピークを削除できません</translation>
    </message>
    <message>
        <source>first</source>
        <translation>一次</translation>
    </message>
    <message>
        <source>second</source>
        <translation>二次</translation>
    </message>
    <message>
        <source>general</source>
        <translation>一般次数</translation>
    </message>
    <message>
        <source>mixed</source>
        <translation>混合次数</translation>
    </message>
    <message>
        <source>Export &amp;Arrhenius Plot…</source>
        <translation>アレニウスプロットを書き出し(&amp;A)…</translation>
    </message>
    <message>
        <source>Ctrl+Shift+A</source>
        <translation>Ctrl+Shift+A</translation>
    </message>
    <message>
        <source>Export Arrhenius plot</source>
        <translation>アレニウスプロットの書き出し</translation>
    </message>
    <message>
        <source>Peak &amp;Bounds…</source>
        <translation>ピークの範囲(&amp;B)…</translation>
    </message>
    <message>
        <source>Ctrl+Shift+B</source>
        <translation>Ctrl+Shift+B</translation>
    </message>
    <message>
        <source>ln(I / A)</source>
        <translation>ln(I / A)</translation>
    </message>
    <message>
        <source>ln(Tm²/β / (K s))</source>
        <translation>ln(Tm²/β / (K s))</translation>
    </message>
    <message>
        <source>Initial rise</source>
        <translation>初期立ち上がり</translation>
    </message>
    <message>
        <source>Heating rate</source>
        <translation>昇温速度</translation>
    </message>
    <message>
        <source>Arrhenius plots</source>
        <translation>アレニウスプロット</translation>
    </message>
    <message>
        <source>Cannot export the Arrhenius plot</source>
        <translation>アレニウスプロットを書き出せません</translation>
    </message>
    <message>
        <source>Cannot bound the values</source>
        <translation>値の範囲を設定できません</translation>
    </message>
    <message>
        <source>σ column</source>
        <translation>σ の列</translation>
    </message>
    <message>
        <source>Each curve&apos;s σ from its column in the curve table</source>
        <translation>各曲線の σ を曲線の表で指定した列から取ります</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>並べ替え</translation>
    </message>
    <message>
        <source>Checked: the points are sorted by temperature, those of one temperature made one (currents averaged, counts summed)</source>
        <translation>チェックあり: 点を温度順に並べ替え、同じ温度の点を一つにまとめます (電流は平均、カウントは合計)</translation>
    </message>
    <message>
        <source>The column of each point&apos;s σ, by number or header name, for weights by σ column</source>
        <translation>各点の σ の列 (番号または見出しの名前)。重み「σ の列」で使います</translation>
    </message>
    <message>
        <source>Open &amp;Sorted…</source>
        <translation>並べ替えて開く(&amp;S)…</translation>
    </message>
    <message>
        <source>Ctrl+Alt+Shift+O</source>
        <translation>Ctrl+Alt+Shift+O</translation>
    </message>
    <message>
        <source>Open curves sorted by temperature</source>
        <translation>曲線を温度順に並べ替えて開く</translation>
    </message>
    <message>
        <source>start %1 of %2</source>
        <translation>開始点 %1 / %2</translation>
    </message>
    <message>
        <source>Its own bounds: %1</source>
        <translation>このピーク固有の範囲: %1</translation>
    </message>
    <message>
        <source>The fit&apos;s bounds: %1</source>
        <translation>フィットの範囲: %1</translation>
    </message>
    <message>
        <source>%1 at its own %2</source>
        <translation>%1 (固有の境界 %2)</translation>
    </message>
    <message>
        <source>Gaussian</source>
        <translation>ガウス分布</translation>
    </message>
    <message>
        <source>Each peak&apos;s trap depth spread (first and general kinetics): a Gaussian of width σ about E, or an exponential of width w above E</source>
        <translation>各ピークのトラップ深さの分布（一次・一般次数）：E を中心とする幅 σ のガウス分布、または E より上の幅 w の指数分布</translation>
    </message>
    <message>
        <source>&amp;Distribution</source>
        <translation>分布(&amp;D)</translation>
    </message>
    <message>
        <source>w (eV)</source>
        <translation>w (eV)</translation>
    </message>
    <message>
        <source>σ (eV)</source>
        <translation>σ (eV)</translation>
    </message>
    <message>
        <source>otor</source>
        <translation>OTOR</translation>
    </message>
    <message>
        <source>Cannot show the Arrhenius plots</source>
        <translation>アレニウスプロットを表示できません</translation>
    </message>
    <message>
        <source>Cannot show the session</source>
        <translation>セッションを表示できません</translation>
    </message>
    <message>
        <source>Cannot export the results</source>
        <translation>結果を書き出せません</translation>
    </message>
    <message>
        <source>Cannot export the report</source>
        <translation>レポートを書き出せません</translation>
    </message>
</context>
<context>
    <name>tsc::lab::PlotView</name>
    <message>
        <source>Plot</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <source>Temperature (K)</source>
        <translation>温度 (K)</translation>
    </message>
    <message>
        <source>Counts</source>
        <translation>カウント</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>電流</translation>
    </message>
    <message>
        <source>Residual</source>
        <translation>残差</translation>
    </message>
</context>
<context>
    <name>tsc::lab::Session</name>
    <message>
        <source>Open curves</source>
        <translation>曲線を開く</translation>
    </message>
    <message>
        <source>Include curve</source>
        <translation>曲線を含める</translation>
    </message>
    <message>
        <source>Leave out curve</source>
        <translation>曲線を除外</translation>
    </message>
    <message>
        <source>Change heating rate</source>
        <translation>昇温速度の変更</translation>
    </message>
    <message>
        <source>Read as °C</source>
        <translation>°C として読み込み</translation>
    </message>
    <message>
        <source>Read as K</source>
        <translation>K として読み込み</translation>
    </message>
    <message>
        <source>Change settings</source>
        <translation>設定の変更</translation>
    </message>
    <message>
        <source>Find peaks</source>
        <translation>ピーク検出</translation>
    </message>
    <message>
        <source>Add peak</source>
        <translation>ピークの追加</translation>
    </message>
    <message>
        <source>Delete peak</source>
        <translation>ピークの削除</translation>
    </message>
    <message>
        <source>Move peak</source>
        <translation>ピークの移動</translation>
    </message>
    <message>
        <source>Fix value</source>
        <translation>値の固定</translation>
    </message>
    <message>
        <source>Free value</source>
        <translation>値の固定解除</translation>
    </message>
    <message>
        <source>Change value</source>
        <translation>値の変更</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>フィット</translation>
    </message>
    <message>
        <source>Peak bounds</source>
        <translation>ピークの範囲</translation>
    </message>
    <message>
        <source>Sort by temperature</source>
        <translation>温度順に並べ替え</translation>
    </message>
    <message>
        <source>Keep the file&apos;s order</source>
        <translation>ファイルの順に戻す</translation>
    </message>
    <message>
        <source>Change σ column</source>
        <translation>σ の列の変更</translation>
    </message>
</context>
</TS>
